/*
 * Exercises the generic list types: the value list CList, the interface list CInterfaceList and
 * the pointer list CPointerList, each made with make_object and held by ComPtr. The helpers
 * list_of and items build a list by appending and read it back through get_count and get_item, so
 * most tests compare a whole expected content at once. The tests cover binary search, insertion,
 * removal of every match, moving, capacity growth, bounds errors, sorting with broken or throwing
 * comparers, when elements are released, and the live iterator. Only Tracked::copies is shared
 * between tests, and its one user resets it first.
 */
#include "base/list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Reads the live range by index through the interface, so a wrong count or a wrong bounds check on
// get_item shows up in every test that uses it.
template <class T>
std::vector<T> items(IList<T>& list) {
    std::vector<T> v;
    for (int i = 0; i < list.get_count(); ++i) v.push_back(list.get_item(i));
    return v;
}

// Appends in the order given, so list_of({1, 2, 3}) reads back as 1, 2, 3.
template <class T>
ComPtr<CList<T>> list_of(std::initializer_list<T> values) {
    auto list = make_object<CList<T>>();
    for (const T& v : values) list->add(v);
    return list;
}

// Three-way comparer as sort and search expect it: by_value(3, 5) is -1, by_value(5, 3) is 1 and
// equal values give 0.
const _compare<int> by_value = [](const int& a, const int& b) { return a < b ? -1 : a > b ? 1 : 0; };
const _equal<std::string> same_text = [](const std::string& a, const std::string& b) { return a == b; };

// search is expected to give the lower bound, the first index whose element is not less than the
// item. With {10, 20, 20, 30}, 20 is found at 1, the first of the duplicates; 25 gives 3, 40 gives
// the count 4, 5 gives 0, and an empty list gives 0.
TEST(ListTest, SearchGivesLowerBound) {
    struct Case {
        std::vector<int> list;
        int item;
        bool found;
        int index;
    } cases[] = {
        {{}, 20, false, 0},
        {{10, 20, 20, 30}, 20, true, 1},
        {{10, 20, 20, 30}, 25, false, 3},
        {{10, 20, 20, 30}, 40, false, 4},
        {{10, 20, 20, 30}, 5, false, 0},
    };
    for (const auto& c : cases) {
        auto list = make_object<CList<int>>();
        for (int v : c.list) list->add(v);
        // Starts at a value no case expects, so a search that leaves the index unset fails.
        int index = -7;
        EXPECT_EQ(list->search(c.item, by_value, index), c.found) << c.item;
        EXPECT_EQ(index, c.index) << c.item;
    }
}

// insert turns an index past the count into an append and returns the index it used. {1, 2, 3}
// becomes 1, 2, 3, 4, then gets 0 at the front, then 9 before the old 2.
TEST(ListTest, InsertBeyondCountAppends) {
    auto list = list_of({1, 2, 3});
    EXPECT_EQ(list->insert(99, 4), 3);
    EXPECT_EQ(list->insert(0, 0), 0);
    EXPECT_EQ(list->insert(2, 9), 2);
    EXPECT_THAT(items<int>(*list), ElementsAre(0, 1, 9, 2, 3, 4));
}

// find and index_of scan from the front with the caller's equality. On a miss, find returns false
// and keeps the caller's index, and index_of returns -1. Of the two "a" elements, the first one,
// at 0, is reported.
TEST(ListTest, FindAndIndexOfLeaveIndexOnMiss) {
    auto list = list_of<std::string>({"a", "b", "a"});
    int index = 42;
    EXPECT_FALSE(list->find("x", same_text, index));
    EXPECT_EQ(index, 42);
    EXPECT_EQ(list->index_of("x", same_text), -1);
    EXPECT_TRUE(list->find("a", same_text, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list->index_of("b", same_text), 1);
}

// remove deletes every match and keeps the rest in their order. Its result says whether anything
// was removed, so a second call finds nothing and returns false.
TEST(ListTest, RemoveDeletesEveryMatchInOrder) {
    auto list = list_of<std::string>({"a", "b", "a", "a", "c"});
    EXPECT_TRUE(list->remove("a", same_text));
    EXPECT_THAT(items<std::string>(*list), ElementsAre("b", "c"));
    EXPECT_FALSE(list->remove("a", same_text));
    EXPECT_THAT(items<std::string>(*list), ElementsAre("b", "c"));
}

// The comparer throws when it reaches "stop". The two "a" elements before it are already gone.
// "stop" and everything after it stay untested and unchanged, and the list is left compact, with
// no gaps.
TEST(ListTest, RemoveKeepsTheUntestedRestWhenEqualThrows) {
    auto list = list_of<std::string>({"a", "b", "a", "stop", "a", "c"});
    const _equal<std::string> equal = [](const std::string& a, const std::string& b) {
        if (b == "stop") throw Exception("stop");
        return a == b;
    };
    EXPECT_THROW(list->remove("a", equal), Exception);
    EXPECT_THAT(items<std::string>(*list), ElementsAre("b", "stop", "a", "c"));
    // Six adds grew the capacity to 4 and then 8, and removal does not shrink it.
    EXPECT_EQ(list->get_capacity(), 8);
}

// move takes the element out and reinserts it at the target, so the elements in between shift by
// one: moving 0 to 3 gives b, c, d, a, e. Moving an element onto itself changes nothing.
TEST(ListTest, MoveShiftsTheElementsBetween) {
    struct Case {
        int from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 3, {"b", "c", "d", "a", "e"}},
        {3, 0, {"d", "a", "b", "c", "e"}},
        {4, 4, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        auto list = list_of<std::string>({"a", "b", "c", "d", "e"});
        list->move(c.from, c.to);
        EXPECT_THAT(items<std::string>(*list), ElementsAreArray(c.expected)) << c.from << "->" << c.to;
    }
}

// The expected steps fit growth by 4 while the capacity is at most 8, by 16 up to 64, and by a
// quarter above that: 76 + 19 = 95 and 95 + 23 = 118.
TEST(ListTest, CapacityGrowsByTheRuleAndShrinksOnlyByReserveAndClear) {
    auto list = make_object<CList<int>>();
    std::vector<int> capacities;
    for (int i = 0; i < 96; ++i) {
        list->add(i);
        // Records only a capacity that differs from the last one seen.
        if (capacities.empty() || capacities.back() != list->get_capacity()) capacities.push_back(list->get_capacity());
    }
    EXPECT_THAT(capacities, ElementsAre(4, 8, 12, 28, 44, 60, 76, 95, 118));

    auto thirteen = make_object<CList<int>>();
    for (int i = 0; i < 13; ++i) thirteen->add(i);
    // The thirteenth add grows the capacity from 12 to 28.
    EXPECT_EQ(thirteen->get_capacity(), 28);
    thirteen->Delete(0);
    EXPECT_EQ(thirteen->get_capacity(), 28);
    // A reserve below the count shrinks the storage only down to the count and drops no element,
    // so 12 elements remain in 12 slots.
    thirteen->reserve(2);
    EXPECT_EQ(thirteen->get_capacity(), 12);
    EXPECT_EQ(thirteen->get_count(), 12);
    // A reserve above the count sets the capacity to exactly the request.
    thirteen->reserve(40);
    EXPECT_EQ(thirteen->get_capacity(), 40);
    // truncate empties the list but keeps the storage; only clear releases it.
    thirteen->truncate();
    EXPECT_EQ(thirteen->get_count(), 0);
    EXPECT_EQ(thirteen->get_capacity(), 40);
    thirteen->clear();
    EXPECT_EQ(thirteen->get_capacity(), 0);
}

// Every access outside 0 to count - 1 raises EListError, even where the capacity would hold it,
// and a failed call leaves the list as it was. insert rejects only negative indices, since a large
// one appends; move and swap check both of their indices.
TEST(ListTest, IndicesOutsideTheLiveRangeRaise) {
    auto list = list_of({1, 2, 3});
    auto empty = make_object<CList<int>>();
    empty->reserve(4);  // storage beyond the count is not reachable either
    const std::vector<std::function<void()>> misuses = {
        [&] { list->get_item(3); },
        [&] { list->get_item(-1); },
        [&] { list->set_item(3, 0); },
        [&] { list->Delete(3); },
        [&] { list->Delete(-1); },
        [&] { list->insert(-1, 0); },
        [&] { list->move(0, 3); },
        [&] { list->move(-1, 0); },
        [&] { list->swap(1, 5); },
        [&] { empty->get_item(0); },
        [&] { empty->get_first(); },
        [&] { empty->get_last(); },
        [&] { empty->set_first(1); },
        [&] { empty->set_last(1); },
    };
    for (size_t i = 0; i < misuses.size(); ++i) {
        EXPECT_THROW(misuses[i](), EListError) << "case " << i;
    }
    EXPECT_THAT(items<int>(*list), ElementsAre(1, 2, 3));
    // The message carries the rejected index.
    try {
        list->get_item(7);
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (7)");
    }
}

// {1, 2, 3} becomes 10, 2, 30, and swapping the two ends gives 30, 2, 10.
TEST(ListTest, FirstLastAndSwap) {
    auto list = list_of({1, 2, 3});
    list->set_first(10);
    list->set_last(30);
    list->swap(0, 2);
    EXPECT_EQ(list->get_first(), 30);
    EXPECT_EQ(list->get_last(), 10);
}

TEST(ListTest, SortOrdersAnyInput) {
    // A fixed seed keeps the inputs the same on every run, and values below 50 make duplicates
    // likely in the larger sizes.
    std::mt19937 rng(7);
    for (int n : {2, 3, 17, 200}) {
        std::vector<int> values(n);
        for (int& v : values) v = static_cast<int>(rng() % 50);
        auto list = make_object<CList<int>>();
        for (int v : values) list->add(v);
        list->sort(by_value);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(items<int>(*list), values) << n;
    }
}

// A comparer that always answers -1, or always 1, breaks the ordering that sort relies on. sort
// must still end, stay inside the list and leave a permutation of the input, which is checked by
// sorting both sides with std::sort.
TEST(ListTest, SortWithABrokenCompareStaysInBoundsAndKeepsAllElements) {
    std::vector<int> values = {5, 3, 9, 1, 7, 3, 8, 2};
    auto expected = values;
    std::sort(expected.begin(), expected.end());
    const std::vector<_compare<int>> broken = {
        [](const int&, const int&) { return -1; },
        [](const int&, const int&) { return 1; },
    };
    for (const auto& compare : broken) {
        auto list = make_object<CList<int>>();
        for (int v : values) list->add(v);
        list->sort(compare);
        auto got = items<int>(*list);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
    auto list = make_object<CList<int>>();
    for (int v : values) list->add(v);
    int calls = 0;
    // The fifth comparison throws partway through the sort. The exception passes out to the
    // caller, and the list still holds every element exactly once.
    EXPECT_THROW(list->sort([&](const int& a, const int& b) {
        if (++calls == 5) throw Exception("compare failed");
        return by_value(a, b);
    }),
                 Exception);
    auto got = items<int>(*list);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

// Counts copies, so that shifting and growing are seen to move elements.
struct Tracked {
    // Counts every copy construction and copy assignment across all instances. Moves are defaulted
    // and not counted.
    static inline int copies = 0;
    int value = 0;
    Tracked() = default;
    Tracked(int v) : value(v) {}
    Tracked(const Tracked& o) : value(o.value) { ++copies; }
    Tracked(Tracked&&) noexcept = default;
    Tracked& operator=(const Tracked& o) {
        value = o.value;
        ++copies;
        return *this;
    }
    Tracked& operator=(Tracked&&) noexcept = default;
};

// Front insertions, a delete, a move, a regrowth and a remove all run without a single copy, so
// the list moves its elements when it shifts or reallocates them. The 40 inserts, less the deleted
// element and the element with value 7, leave 38.
TEST(ListTest, ShiftingAndGrowingMoveElements) {
    auto list = make_object<CList<Tracked>>();
    Tracked::copies = 0;
    for (int i = 0; i < 40; ++i) list->insert(0, Tracked(i));
    list->Delete(5);
    list->move(0, 30);
    list->reserve(100);
    list->remove(Tracked(7), [](const Tracked& a, const Tracked& b) { return a.value == b.value; });
    EXPECT_EQ(Tracked::copies, 0);
    EXPECT_EQ(list->get_count(), 38);
}

struct ICounter : virtual IInterface {
    // Identifies the interface when get_interface answers queries through answer.
    static constexpr GUID iid = make_guid("{6A1C2B3D-4E5F-4071-8293-A4B5C6D7E8F9}");
    using Parent = IInterface;
    virtual int id() = 0;
};

// Reference-counted object with an id; its destructor runs an optional callback.
class CCounter : public CInterfacedObject, public virtual ICounter {
public:
    // on_destroy runs inside the destructor: it may look at the list that held the object.
    CCounter(int id, std::function<void()> on_destroy = {}) : _id(id), _on_destroy(std::move(on_destroy)) {}
    ~CCounter() override {
        if (_on_destroy) _on_destroy();
    }
    int id() override { return _id; }

protected:
    // Answers ICounter first and passes every other query to the base class.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ICounter>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    int _id;
    std::function<void()> _on_destroy;
};

// Each callback records the list's count at the moment its element is destroyed. Delete and
// set_item destroy the old element while the count reads 3, and remove destroys its element when
// the count reads 2, so each element is released only after the list holds its new content.
// Counter 9 has no callback, so truncate adds just the count 0, for counter 3.
TEST(ListTest, ReleasedElementsSeeAConsistentList) {
    auto list = make_object<CInterfaceList<ICounter>>();
    std::vector<int> seen_counts;
    for (int i = 0; i < 4; ++i)
        list->add(make_object<CCounter>(i, [&] { seen_counts.push_back(list ? list->get_count() : -1); }));
    list->Delete(1);
    list->set_item(0, make_object<CCounter>(9));
    list->remove(list->get_item(1));
    EXPECT_THAT(seen_counts, ElementsAre(3, 3, 2));
    list->truncate();
    EXPECT_THAT(seen_counts, ElementsAre(3, 3, 2, 0));
}

// CInterfaceList's own find, index_of and remove compare pointers, not ids. a and b both have id
// 1, yet b is found only at index 1, and remove(a) removes both copies of a, leaving b.
TEST(ListTest, InterfaceListComparesByIdentity) {
    auto list = make_object<CInterfaceList<ICounter>>();
    ComPtr<ICounter> a = make_object<CCounter>(1), b = make_object<CCounter>(1), c = make_object<CCounter>(2);
    list->add(a);
    list->add(b);
    list->add(a);
    int index = -1;
    EXPECT_EQ(list->index_of(b), 1);
    // A miss leaves index at its earlier -1.
    EXPECT_FALSE(list->find(c, index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(list->remove(a));
    ASSERT_EQ(list->get_count(), 1);
    EXPECT_EQ(list->get_first(), b);

    // The interface's own searches still take the caller's callables.
    ComPtr<IInterfaceList<ICounter>> face = list;
    // The IInterfaceList overloads take an equality. Comparing ids, c's id 2 is absent, and a's id
    // 1 matches b at index 0.
    EXPECT_EQ(face->index_of(c, [](const ComPtr<ICounter>& x, const ComPtr<ICounter>& y) { return x->id() == y->id(); }), -1);
    EXPECT_EQ(face->index_of(a, [](const ComPtr<ICounter>& x, const ComPtr<ICounter>& y) { return x->id() == y->id(); }), 0);

    // The pointer list's search orders by pointer value, so the raw pointers are sorted with
    // std::less and added in that order. The missing middle pointer has lower bound 1, and the
    // last one is found at 1.
    auto sorted = make_object<CPointerList<ICounter*>>();
    ICounter* raw[] = {a.get(), b.get(), c.get()};
    std::sort(std::begin(raw), std::end(raw), std::less<ICounter*>{});
    sorted->add(raw[0]);
    sorted->add(raw[2]);
    EXPECT_FALSE(sorted->search(raw[1], index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(sorted->search(raw[2], index));
    EXPECT_EQ(index, 1);
}

// The iterator starts before the first element, so current raises until moveNext succeeds. It
// reads the list at each step, so an element added during the walk is visited, and once past the
// end, moveNext keeps returning false.
TEST(ListTest, IteratorReadsTheListLive) {
    auto list = list_of({1, 2});
    auto it = list->getEnumerator();
    EXPECT_THROW(it->current(), EListError);
    // getEnumerator on an iterator returns the iterator itself.
    EXPECT_EQ(it->getEnumerator().get(), it.get());
    std::vector<int> seen;
    while (it->moveNext()) {
        seen.push_back(it->current());
        if (seen.size() == 1) list->add(3);
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    EXPECT_FALSE(it->moveNext());

    // The iterator keeps its list alive and answers IIterator.
    ComPtr<IIterator<int>> alone = list_of({5})->getEnumerator();
    // The list built by list_of is a temporary that is gone after the statement above, so reading
    // 5 here shows that the iterator holds its own reference to the list.
    EXPECT_TRUE(supports<IIterator<int>>(alone));
    ASSERT_TRUE(alone->moveNext());
    EXPECT_EQ(alone->current(), 5);
}

}  // namespace
