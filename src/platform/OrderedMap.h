#pragma once
// A map that enumerates its entries in insertion order (what the original platform's dictionary
// gave). Lookup through a hash index; erasing moves the later entries down, keeping their order.
// Keys must not be changed through the iterators.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tv {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& kv : init) insert_or_assign(kv.first, kv.second);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    void reserve(size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t count(const K& key) const { return index_.count(key); }

    V& at(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap::at: key not found");
        return entries_[it->second].second;
    }
    const V& at(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap::at: key not found");
        return entries_[it->second].second;
    }

    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... A>
    std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
        auto it = index_.find(key);
        if (it != index_.end()) return {begin() + static_cast<std::ptrdiff_t>(it->second), false};
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<A>(args)...));
        return {std::prev(end()), true};
    }
    std::pair<iterator, bool> insert(const value_type& kv) {
        return try_emplace(kv.first, kv.second);
    }
    // A new key goes to the end; an existing one keeps its place and takes the new value.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto r = try_emplace(key, std::forward<M>(value));
        if (!r.second) r.first->second = std::forward<M>(value);
        return r;
    }

    size_t erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return 1;
    }

    bool operator==(const OrderedMap& o) const { return entries_ == o.entries_; }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace tv
