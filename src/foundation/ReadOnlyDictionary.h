/*
 * Wraps a map in an interface that reads it but refuses changes. The view holds only a pointer, so
 * later changes made to the map directly show through it, and its iterators are the map's own,
 * with the same invalidation rules. The changing methods all end in ThrowReadOnly, so a caller
 * that tries one gets an exception and the map stays as it was.
 */
#pragma once
// A read-only view over a dictionary given when built (the dictionary must outlive the view).
// Reads pass through; every change throws NotSupportedError "This dictionary is read-only".
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class NotSupportedError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Another `Map` type must offer find, count, at, size and iteration over entries with first and
// second.
template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
  public:
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(&dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary->count(key) != 0; }
    // On a missing key `value` keeps what the caller had in it.
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary->find(key);
        if (it == _dictionary->end()) return false;
        value = it->second;
        return true;
    }
    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    // A copy in the map's iteration order, so it lines up with Values as long as the map is not
    // changed in between.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& kv : *_dictionary) keys.push_back(kv.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& kv : *_dictionary) values.push_back(kv.second);
        return values;
    }
    int Count() const { return static_cast<int>(_dictionary->size()); }
    // Both key and value must match; the value type needs == only where this is called.
    bool Contains(const std::pair<TKey, TValue>& item) const {
        auto it = _dictionary->find(item.first);
        return it != _dictionary->end() && it->second == item.second;
    }
    // Copies the entries into `array` from `arrayIndex` on; throws when they do not fit.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, int arrayIndex) const {
        // The negative test comes first, as the cast would turn -1 into a huge number. With 5
        // slots and index 3, two entries fit and three throw, before anything is written.
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + _dictionary->size() > array.size())
            throw std::out_of_range("CopyTo: the array is too small");
        size_t i = static_cast<size_t>(arrayIndex);
        for (const auto& kv : *_dictionary) array[i++] = {kv.first, kv.second};
    }
    const_iterator begin() const { return _dictionary->begin(); }
    const_iterator end() const { return _dictionary->end(); }
    bool IsReadOnly() const { return true; }

    [[noreturn]] void Add(const TKey&, const TValue&) { ThrowReadOnly(); }
    [[noreturn]] void Add(const std::pair<TKey, TValue>&) { ThrowReadOnly(); }
    // Being noreturn, it needs no return statement despite its bool result.
    [[noreturn]] bool Remove(const TKey&) { ThrowReadOnly(); }
    [[noreturn]] bool Remove(const std::pair<TKey, TValue>&) { ThrowReadOnly(); }
    // Setting through the indexer.
    [[noreturn]] void Set(const TKey&, const TValue&) { ThrowReadOnly(); }
    [[noreturn]] void Clear() { ThrowReadOnly(); }

  private:
    [[noreturn]] static void ThrowReadOnly() {
        throw NotSupportedError("This dictionary is read-only");
    }
    const Map* _dictionary;
};
