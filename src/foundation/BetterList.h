#pragma once
// A growable array that keeps its buffer: capacity doubles from 32, Clear keeps the buffer,
// Release drops it, Trim shrinks it to the elements in use. The indexer is bounded by the
// buffer's length (not by size); an index outside the buffer throws std::out_of_range.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class BetterList {
  public:
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    // The buffer's length is the capacity; empty means no buffer.
    std::vector<T> buffer;
    int size = 0;

    T* begin() { return buffer.data(); }
    T* end() { return buffer.data() + size; }
    const T* begin() const { return buffer.data(); }
    const T* end() const { return buffer.data() + size; }

    T& operator[](int i) {
        if (i < 0 || i >= static_cast<int>(buffer.size()))
            throw std::out_of_range("BetterList index outside the buffer");
        return buffer[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const { return const_cast<BetterList&>(*this)[i]; }

    void Add(T item) {
        if (buffer.empty() || size == static_cast<int>(buffer.size())) AllocateMore();
        buffer[static_cast<size_t>(size++)] = std::move(item);
    }

    void Insert(int index, T item) {
        if (buffer.empty() || size == static_cast<int>(buffer.size())) AllocateMore();
        if (index >= 0 && index < size) {
            for (int i = size; i > index; --i) buffer[i] = std::move(buffer[i - 1]);
            buffer[static_cast<size_t>(index)] = std::move(item);
            ++size;
        } else {
            Add(std::move(item));
        }
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i)
            if (buffer[static_cast<size_t>(i)] == item) return i;
        return -1;
    }

    bool Remove(const T& item) {
        int i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }

    void RemoveAt(int index) {
        if (index < 0 || index >= size) return;
        --size;
        for (int i = index; i < size; ++i) buffer[i] = std::move(buffer[i + 1]);
        buffer[static_cast<size_t>(size)] = T{};
    }

    // The last element, removed; T's default when empty.
    T Pop() {
        if (size == 0) return T{};
        --size;
        T val = std::move(buffer[static_cast<size_t>(size)]);
        buffer[static_cast<size_t>(size)] = T{};
        return val;
    }

    void Clear() { size = 0; }

    void Release() {
        size = 0;
        buffer = std::vector<T>();
    }

    void Trim() {
        if (size > 0) {
            if (size < static_cast<int>(buffer.size())) {
                std::vector<T> newList(std::make_move_iterator(buffer.begin()),
                                       std::make_move_iterator(buffer.begin() + size));
                buffer = std::move(newList);
            }
        } else {
            buffer = std::vector<T>();
        }
    }

    // Trims, then gives the buffer itself (empty when there are no elements).
    std::vector<T>& ToArray() {
        Trim();
        return buffer;
    }

    // Bubble sort; comparer > 0 means left goes after right. A pass starts one position before
    // where the previous pass first found a pair out of order; a pass without a swap ends it.
    void Sort(const CompareFunc& comparer) {
        int start = 0;
        const int max = size - 1;
        bool changed = true;
        while (changed) {
            changed = false;
            int firstSwap = -1;
            for (int i = start; i < max; ++i) {
                if (comparer(buffer[i], buffer[i + 1]) > 0) {
                    std::swap(buffer[i], buffer[i + 1]);
                    if (!changed) firstSwap = i;
                    changed = true;
                }
            }
            if (changed) start = std::max(firstSwap - 1, 0);
        }
    }

    int capacity() const { return static_cast<int>(buffer.size()); }

  private:
    void AllocateMore() {
        size_t cap = buffer.empty() ? 32 : std::max<size_t>(buffer.size() * 2, 32);
        std::vector<T> newList(cap);
        std::move(buffer.begin(), buffer.begin() + size, newList.begin());
        buffer = std::move(newList);
    }
};
