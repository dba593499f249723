#pragma once
// Reference-counted growable lists reached through interfaces, with the caller's equality and
// comparison passed in, so one implementation serves every element type.
//
//   auto list = make_object<CList<int>>();        // ComPtr<CList<int>>, usable as ComPtr<IList<int>>
//   list->add(3);
//   auto kids = make_object<CInterfaceList<IFoo>>();  // holds ComPtr<IFoo>, identity operations
//
// Every index is checked: an index outside 0 .. count - 1 (and first/last of an empty list)
// raises EListError. Elements are moved as values; an element that leaves the list is
// released only after the list is consistent again, so its destructor may use the list.
//
// `delete` is a C++ keyword: the list's delete operation is spelled `Delete`.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/interfaced_object.h"
#include "base/iterator.h"
#include "platform/runtime/exception.h"

// Equality used by index_of, find and remove: called with the sought item first, the element second.
template <class T>
using _equal = std::function<bool(const T& a, const T& b)>;
// Negative, zero or positive as a is below, equal to or above b.
template <class T>
using _compare = std::function<int(const T& a, const T& b)>;

template <class T>
struct IIterable : virtual IInterface {
    virtual ComPtr<IIterator<T>> getEnumerator() = 0;
    virtual int get_count() = 0;
    virtual T get_item(int index) = 0;
};

template <class T>
struct IList : virtual IIterable<T> {
    virtual void set_item(int index, T value) = 0;
    virtual T get_first() = 0;
    virtual T get_last() = 0;
    virtual void set_first(T value) = 0;
    virtual void set_last(T value) = 0;
    // Appends; the new element's index.
    virtual int add(T item) = 0;
    // A position at or beyond the count appends; the position used.
    virtual int insert(int index, T item) = 0;
    virtual void Delete(int index) = 0;
    virtual void move(int from, int to) = 0;
    virtual void swap(int i, int j) = 0;
    // The index that find gives, or -1.
    virtual int index_of(const T& item, const _equal<T>& equal) = 0;
    // Bisection on a list sorted by compare; index receives the lower bound either way.
    virtual bool search(const T& item, const _compare<T>& compare, int& index) = 0;
    // First match from index 0; index is left unchanged when nothing matches.
    virtual bool find(const T& item, const _equal<T>& equal, int& index) = 0;
    // Deletes every match, keeping the order of the others; true when one was deleted.
    virtual bool remove(const T& item, const _equal<T>& equal) = 0;
    // Count 0 and storage released.
    virtual void clear() = 0;
    // Count 0, capacity kept.
    virtual void truncate() = 0;
    // Capacity becomes the larger of capacity and count (it may shrink the storage).
    virtual void reserve(int capacity) = 0;
    virtual void sort(const _compare<T>& compare) = 0;
};

// The same searches comparing elements by identity (the same pointer).
template <class T>
struct ITypedList : virtual IList<T> {
    using IList<T>::index_of;
    using IList<T>::search;
    using IList<T>::find;
    using IList<T>::remove;
    virtual int index_of(const T& item) = 0;
    virtual bool search(const T& item, int& index) = 0;
    virtual bool find(const T& item, int& index) = 0;
    virtual bool remove(const T& item) = 0;
};

// T is a raw pointer or a ComPtr.
template <class T>
struct IPointerList : virtual ITypedList<T> {};

// A list of interface references of type I (elements are ComPtr<I>).
template <class I>
struct IInterfaceList : virtual IPointerList<ComPtr<I>> {};

namespace list_detail {
[[noreturn]] inline void index_error(int index) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    throw EListError("List index out of bounds (" + std::string(digits, end) + ")");
}

// Capacity after growing a full list of capacity c.
inline int grown_capacity(int c) {
    if (c <= 8) return c + 4;
    if (c <= 64) return c + 16;
    return c + c / 4;
}

template <class T>
const void* identity(const T& p) {
    if constexpr (std::is_pointer_v<T>)
        return static_cast<const void*>(p);
    else
        return static_cast<const void*>(p.get());
}
}  // namespace list_detail

template <class T>
class CListIterator : public CInterfacedObject, public virtual IIterator<T> {
public:
    explicit CListIterator(ComPtr<IIterable<T>> list) : _list(std::move(list)) {}

    ComPtr<IIterator<T>> getEnumerator() override { return ComPtr<IIterator<T>>(this); }
    T current() override {
        if (!_list) list_detail::index_error(_current);
        return _list->get_item(_current);
    }
    // Reads the list live: elements appended during the walk are visited.
    bool moveNext() override {
        ++_current;
        return _list && _current < _list->get_count();
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return CInterfacedObject::answer<IIterator<T>>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    int _current = -1;
    ComPtr<IIterable<T>> _list;
};

template <class T>
class CList : public CInterfacedObject, public virtual IList<T> {
public:
    CList() = default;
    ~CList() override { clear(); }

    int get_count() override { return _count; }
    // The elements in place, for a walk that neither copies nor counts them.
    std::span<const T> items() const { return {_items.data(), static_cast<std::size_t>(_count)}; }
    // Length of the storage; grows 4, 8, 12, 28, 44, 60, 76, 95, ...
    int get_capacity() const { return static_cast<int>(_items.size()); }

    T get_item(int index) override { return _items[checked(index)]; }
    void set_item(int index, T value) override {
        [[maybe_unused]] T old = std::exchange(_items[checked(index)], std::move(value));
    }
    T get_first() override { return get_item(0); }
    T get_last() override { return get_item(_count - 1); }
    void set_first(T value) override { set_item(0, std::move(value)); }
    void set_last(T value) override { set_item(_count - 1, std::move(value)); }

    int add(T item) override { return insert(_count, std::move(item)); }

    int insert(int index, T item) override {
        if (index < 0) list_detail::index_error(index);
        if (index > _count) index = _count;
        if (_count == get_capacity()) set_capacity(list_detail::grown_capacity(_count));
        auto at = _items.begin() + index;
        std::move_backward(at, _items.begin() + _count, _items.begin() + _count + 1);
        *at = std::move(item);
        ++_count;
        return index;
    }

    void Delete(int index) override {
        [[maybe_unused]] T removed = std::move(_items[checked(index)]);
        std::move(_items.begin() + index + 1, _items.begin() + _count, _items.begin() + index);
        _items[--_count] = T{};
    }

    void move(int from, int to) override {
        checked(from);
        checked(to);
        if (from == to) return;
        T item = std::move(_items[from]);
        auto base = _items.begin();
        if (from < to)
            std::move(base + from + 1, base + to + 1, base + from);
        else
            std::move_backward(base + to, base + from, base + from + 1);
        _items[to] = std::move(item);
    }

    void swap(int i, int j) override {
        std::swap(_items[checked(i)], _items[checked(j)]);
    }

    int index_of(const T& item, const _equal<T>& equal) override {
        int index = -1;
        find(item, equal, index);
        return index;
    }

    bool search(const T& item, const _compare<T>& compare, int& index) override {
        int lo = 0, hi = _count - 1;
        bool found = false;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            int c = compare(_items[mid], item);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                if (c == 0) found = true;
            }
        }
        index = lo;
        return found;
    }

    bool find(const T& item, const _equal<T>& equal, int& index) override {
        for (int i = 0; i < _count; ++i)
            if (equal(item, _items[i])) {
                index = i;
                return true;
            }
        return false;
    }

    bool remove(const T& item, const _equal<T>& equal) override {
        // Compacts in one pass; the removed elements are released after the list is whole
        // again, also when equal throws part-way (then the untested rest is kept).
        std::vector<T> removed;
        int kept = 0, i = 0;
        auto close_gap = [&] {
            std::move(_items.begin() + i, _items.begin() + _count, _items.begin() + kept);
            int n = kept + (_count - i);
            for (int k = n; k < _count; ++k) _items[k] = T{};
            _count = n;
        };
        try {
            for (; i < _count; ++i) {
                if (equal(item, _items[i])) {
                    removed.push_back(std::move(_items[i]));
                } else {
                    if (kept != i) _items[kept] = std::move(_items[i]);
                    ++kept;
                }
            }
        } catch (...) {
            close_gap();
            throw;
        }
        close_gap();
        return !removed.empty();
    }

    void clear() override {
        std::vector<T> old;
        old.swap(_items);
        _count = 0;
    }

    void truncate() override {
        std::vector<T> old;
        old.reserve(_count);
        for (int i = 0; i < _count; ++i) old.push_back(std::exchange(_items[i], T{}));
        _count = 0;
    }

    void reserve(int capacity) override {
        int n = std::max(capacity, _count);
        if (n != get_capacity()) set_capacity(n);
    }

    void sort(const _compare<T>& compare) override {
        if (_count > 1) quick_sort(0, _count - 1, compare);
    }

    ComPtr<IIterator<T>> getEnumerator() override {
        return make_object<CListIterator<T>>(ComPtr<IIterable<T>>(this));
    }

private:
    int checked(int index) const {
        if (index < 0 || index >= _count) list_detail::index_error(index);
        return index;
    }

    void set_capacity(int capacity) {
        std::vector<T> storage(static_cast<size_t>(capacity));
        std::move(_items.begin(), _items.begin() + _count, storage.begin());
        _items.swap(storage);
    }

    // Quicksort with the middle element as pivot; the left part by recursion, the right by the
    // loop. The scans stop at the range ends so that an inconsistent compare cannot overrun.
    void quick_sort(int L, int R, const _compare<T>& compare) {
        do {
            int i = L, j = R;
            T pivot = _items[L + (R - L) / 2];
            do {
                while (i < R && compare(_items[i], pivot) < 0) ++i;
                while (j > L && compare(_items[j], pivot) > 0) --j;
                if (i <= j) {
                    if (i != j) std::swap(_items[i], _items[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (L < j) quick_sort(L, j, compare);
            L = i;
        } while (L < R);
    }

    std::vector<T> _items;  // its size is the capacity
    int _count = 0;
};

// A list of raw pointers or ComPtrs with searches by identity. The identity order of the typed
// search is the address order.
template <class T>
class CPointerList : public CList<T>, public virtual IPointerList<T> {
public:
    using CList<T>::index_of;
    using CList<T>::search;
    using CList<T>::find;
    using CList<T>::remove;

    int index_of(const T& item) override { return CList<T>::index_of(item, same()); }
    bool search(const T& item, int& index) override {
        return CList<T>::search(item, [](const T& a, const T& b) {
            auto pa = list_detail::identity(a), pb = list_detail::identity(b);
            return std::less<const void*>{}(pa, pb) ? -1 : std::less<const void*>{}(pb, pa) ? 1 : 0;
        }, index);
    }
    bool find(const T& item, int& index) override { return CList<T>::find(item, same(), index); }
    bool remove(const T& item) override { return CList<T>::remove(item, same()); }

private:
    static _equal<T> same() {
        return [](const T& a, const T& b) { return list_detail::identity(a) == list_detail::identity(b); };
    }
};

// A list of interface references of type I.
template <class I>
class CInterfaceList : public CPointerList<ComPtr<I>>, public virtual IInterfaceList<I> {};
