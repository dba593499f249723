#pragma once
// Dictionaries keeping their entries in a CList, searched by bisection when created sorted,
// linearly otherwise (then entries stay in insertion order).
//
//   auto byKey = make_object<CDictionary<int, std::string>>(compare_ints, true);
//   auto byName = make_object<CDictionary<ComPtr<IExporter>>>(false, true);  // string keys, ASCII case folded
#include <string>
#include <utility>

#include "base/list.h"

class EDictionary : public Exception {
public:
    using Exception::Exception;
};

template <class K, class V>
struct TDictionaryEntry {
    K key{};
    V value{};
};

// IDictionary<K, V>; IDictionary<V> is the dictionary with string keys.
template <class A, class B = void>
struct IDictionary : virtual IInterface {
    using K = A;
    using V = B;
    virtual ComPtr<IIterator<K>> keys() = 0;
    virtual ComPtr<IIterator<V>> values() = 0;
    virtual int count() = 0;
    virtual K get_key(int index) = 0;
    // Sorted: the lower-bound position; unsorted: the matching entry, or count when none.
    virtual bool find(const K& key, int& index) = 0;
    virtual bool contains(const K& key) = 0;
    // value is emptied first and receives the entry's value when the key is found.
    virtual bool try_get(const K& key, V& value) = 0;
    virtual V get_value(const K& key) = 0;
    // Replaces an existing entry, else inserts at the position find gives.
    virtual void set_value(const K& key, V value) = 0;
    virtual int add(const K& key, V value) = 0;
    virtual void remove(const K& key) = 0;
    virtual void clear() = 0;
};

template <class V>
struct IDictionary<V, void> : virtual IDictionary<std::string, V> {};

template <class K, class V>
class CDictionaryIterator : public CInterfacedObject {
public:
    explicit CDictionaryIterator(ComPtr<IList<TDictionaryEntry<K, V>>> list) : _list(std::move(list)) {}

protected:
    bool step() {
        ++_current;
        return _list && _current < _list->get_count();
    }
    TDictionaryEntry<K, V> entry() {
        if (!_list) list_detail::index_error(_current);
        return _list->get_item(_current);
    }

private:
    int _current = -1;
    ComPtr<IList<TDictionaryEntry<K, V>>> _list;
};

// Walks the entries giving one field of each: the key or the value.
template <class K, class V, class T, T TDictionaryEntry<K, V>::*field>
class CDictionaryFieldIterator : public CDictionaryIterator<K, V>, public virtual IIterator<T> {
public:
    using CDictionaryIterator<K, V>::CDictionaryIterator;
    ComPtr<IIterator<T>> getEnumerator() override { return ComPtr<IIterator<T>>(this); }
    T current() override { return this->entry().*field; }
    bool moveNext() override { return this->step(); }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return CInterfacedObject::answer<IIterator<T>>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

template <class K, class V>
using CDictionaryKeysIterator = CDictionaryFieldIterator<K, V, K, &TDictionaryEntry<K, V>::key>;
template <class K, class V>
using CDictionaryValuesIterator = CDictionaryFieldIterator<K, V, V, &TDictionaryEntry<K, V>::value>;

// CDictionary<K, V>; CDictionary<V> is the dictionary with string keys.
template <class A, class B = void>
class CDictionary : public CInterfacedObject, public virtual IDictionary<A, B> {
public:
    using K = A;
    using V = B;
    using Entry = TDictionaryEntry<K, V>;

    CDictionary(::_compare<K> compare, bool sorted)
        : _entrys(make_object<CList<Entry>>()), _compare(std::move(compare)), _sorted(sorted) {}

    ComPtr<IIterator<K>> keys() override { return make_object<CDictionaryKeysIterator<K, V>>(_entrys); }
    ComPtr<IIterator<V>> values() override { return make_object<CDictionaryValuesIterator<K, V>>(_entrys); }
    int count() override { return _entrys->get_count(); }
    K get_key(int index) override { return _entrys->get_item(index).key; }

    bool find(const K& key, int& index) override {
        Entry sought{key, V{}};
        if (_sorted)
            return _entrys->search(sought, [this](const Entry& entry, const Entry& s) { return _compare(entry.key, s.key); },
                                   index);
        index = _entrys->get_count();
        return _entrys->find(sought, [this](const Entry& s, const Entry& entry) { return _compare(entry.key, s.key) == 0; },
                             index);
    }

    bool contains(const K& key) override {
        int index;
        return find(key, index);
    }

    bool try_get(const K& key, V& value) override {
        value = V{};
        int index;
        if (!find(key, index)) return false;
        value = _entrys->get_item(index).value;
        return true;
    }

    V get_value(const K& key) override {
        int index;
        if (!find(key, index)) throw EDictionary("key not in dict");
        return _entrys->get_item(index).value;
    }

    void set_value(const K& key, V value) override {
        int index;
        if (find(key, index))
            _entrys->set_item(index, Entry{key, std::move(value)});
        else
            _entrys->insert(index, Entry{key, std::move(value)});
    }

    int add(const K& key, V value) override {
        int index;
        if (find(key, index)) throw EDictionary("key already in dict");
        return _entrys->insert(index, Entry{key, std::move(value)});
    }

    void remove(const K& key) override {
        int index;
        if (!find(key, index)) throw EDictionary("key not in dict");
        _entrys->Delete(index);
    }

    void clear() override { _entrys->clear(); }

private:
    ComPtr<IList<Entry>> _entrys;
    ::_compare<K> _compare;
    bool _sorted;
};

namespace dictionary_detail {
// Code unit by code unit; with ignore_case only a-z fold to A-Z. The shorter string is lower
// when one is a prefix of the other.
inline int compare_keys(const std::string& a, const std::string& b, bool ignore_case) {
    auto fold = [ignore_case](unsigned char c) {
        return ignore_case && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    };
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
}  // namespace dictionary_detail

template <class V>
class CDictionary<V, void> : public CDictionary<std::string, V>, public virtual IDictionary<V> {
public:
    CDictionary(bool sorted, bool ignore_case)
        : CDictionary<std::string, V>(
              [ignore_case](const std::string& a, const std::string& b) {
                  return dictionary_detail::compare_keys(a, b, ignore_case);
              },
              sorted) {}
};
