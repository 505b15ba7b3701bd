#pragma once
// A map that enumerates its entries in insertion order. Lookup through an open-addressing index of
// entry positions, so that filling a map allocates a couple of arrays rather than a node per key;
// erasing moves the later entries down, keeping their order. Keys must not be changed through the
// iterators.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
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
        std::fill(slots_.begin(), slots_.end(), kEmpty);
    }
    void reserve(size_t n) {
        entries_.reserve(n);
        if (n * 2 > slots_.size()) Rehash(n);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(const K& key) {
        const size_t pos = Position(key);
        return pos == kNone ? end() : begin() + static_cast<std::ptrdiff_t>(pos);
    }
    const_iterator find(const K& key) const {
        const size_t pos = Position(key);
        return pos == kNone ? end() : begin() + static_cast<std::ptrdiff_t>(pos);
    }
    bool contains(const K& key) const { return Position(key) != kNone; }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    V& at(const K& key) {
        const size_t pos = Position(key);
        if (pos == kNone) throw std::out_of_range("OrderedMap::at: key not found");
        return entries_[pos].second;
    }
    const V& at(const K& key) const {
        const size_t pos = Position(key);
        if (pos == kNone) throw std::out_of_range("OrderedMap::at: key not found");
        return entries_[pos].second;
    }

    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... A>
    std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
        const size_t pos = Position(key);
        if (pos != kNone) return {begin() + static_cast<std::ptrdiff_t>(pos), false};
        if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(entries_.size() + 1);
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<A>(args)...));
        Place(entries_.size() - 1);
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
        const size_t pos = Position(key);
        if (pos == kNone) return 0;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        Rehash(entries_.size());  // the later entries moved down
        return 1;
    }

    bool operator==(const OrderedMap& o) const { return entries_ == o.entries_; }

  private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    static constexpr size_t kNone = SIZE_MAX;

    // Where `key` sits in entries_, or kNone.
    size_t Position(const K& key) const {
        if (slots_.empty()) return kNone;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash{}(key)&mask;; i = (i + 1) & mask) {
            const uint32_t e = slots_[i];
            if (e == kEmpty) return kNone;
            if (entries_[e].first == key) return e;
        }
    }
    // Indexes the entry at `pos`; the index has a free slot.
    void Place(size_t pos) {
        const size_t mask = slots_.size() - 1;
        size_t i = Hash{}(entries_[pos].first) & mask;
        while (slots_[i] != kEmpty) i = (i + 1) & mask;
        slots_[i] = static_cast<uint32_t>(pos);
    }
    // Rebuilds the index with room for `n` entries at most half full.
    void Rehash(size_t n) {
        size_t size = 8;
        while (size < n * 2) size *= 2;
        slots_.assign(size, kEmpty);
        for (size_t i = 0; i < entries_.size(); ++i) Place(i);
    }

    std::vector<value_type> entries_;
    std::vector<uint32_t> slots_;  // positions in entries_, kEmpty where free
};

}  // namespace tv
