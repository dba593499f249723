/*
 * Tests CDictionary in sorted and unsorted modes. It covers key order, the position find reports,
 * the errors raised on duplicate or missing keys, ASCII-only case folding of string keys, and
 * iterators that outlive their dictionary. Entries are read back through the keys and values
 * iterators that walk drains.
 */
#include "base/dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

template <class T>
std::vector<T> walk(ComPtr<IIterator<T>> it) {
    std::vector<T> v;
    while (it->moveNext()) v.push_back(it->current());
    return v;
}

// A three-way compare: only the sign of the result orders keys.
const _compare<int> by_value = [](const int& a, const int& b) { return a < b ? -1 : a > b ? 1 : 0; };

TEST(DictionaryTest, SortedKeepsKeysAscendingUnsortedKeepsInsertionOrder) {
    auto sorted = make_object<CDictionary<int, std::string>>(by_value, true);
    auto unsorted = make_object<CDictionary<int, std::string>>(by_value, false);
    for (auto* d : {sorted.get(), unsorted.get()}) {
        d->add(30, "c");
        d->add(10, "a");
        d->set_value(20, "b");  // a new key: sorted position, or appended
        d->set_value(10, "A");  // an existing key: replaced in place
    }
    EXPECT_THAT(walk(sorted->keys()), ElementsAre(10, 20, 30));
    EXPECT_THAT(walk(sorted->values()), ElementsAre("A", "b", "c"));
    EXPECT_THAT(walk(unsorted->keys()), ElementsAre(30, 10, 20));
    EXPECT_THAT(walk(unsorted->values()), ElementsAre("c", "A", "b"));
    EXPECT_EQ(sorted->get_key(2), 30);
    // Index 3 is one past the last of the three keys.
    EXPECT_THROW(sorted->get_key(3), EListError);
}

TEST(DictionaryTest, FindGivesThePosition) {
    auto sorted = make_object<CDictionary<int, int>>(by_value, true);
    auto unsorted = make_object<CDictionary<int, int>>(by_value, false);
    for (int k : {10, 30}) {
        sorted->add(k, k);
        unsorted->add(k, k);
    }
    int index = -1;
    EXPECT_FALSE(sorted->find(20, index));
    EXPECT_EQ(index, 1);  // where 20 would go
    EXPECT_FALSE(unsorted->find(20, index));
    EXPECT_EQ(index, 2);  // the count
    EXPECT_TRUE(unsorted->find(30, index));
    EXPECT_EQ(index, 1);
}

TEST(DictionaryTest, MissingAndDuplicateKeysRaiseAndChangeNothing) {
    // With string keys the first argument selects sorting and the second selects case folding, as
    // the folding test below shows; this one is sorted and exact.
    auto d = make_object<CDictionary<std::string>>(true, false);
    d->add("one", "1");
    auto expect_error = [](auto&& f, const char* message) {
        try {
            f();
            ADD_FAILURE() << "no error for " << message;
        } catch (const EDictionary& e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    expect_error([&] { d->add("one", "uno"); }, "key already in dict");
    expect_error([&] { d->get_value("two"); }, "key not in dict");
    expect_error([&] { d->remove("two"); }, "key not in dict");
    EXPECT_EQ(d->count(), 1);
    EXPECT_EQ(d->get_value("one"), "1");

    // A failed try_get clears the out value rather than leaving the stale one.
    std::string value = "stale";
    EXPECT_FALSE(d->try_get("two", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(d->try_get("one", value));
    EXPECT_EQ(value, "1");
    d->remove("one");
    EXPECT_FALSE(d->contains("one"));
}

TEST(DictionaryTest, StringKeysFoldOnlyAsciiLettersWhenAsked) {
    for (bool sorted : {true, false}) {
        auto folded = make_object<CDictionary<int>>(sorted, true);
        auto exact = make_object<CDictionary<int>>(sorted, false);
        for (auto* d : {folded.get(), exact.get()}) {
            d->add("Drill_1", 1);
            d->add("\xC3\xA4rger", 2);  // "ärger": non-ASCII letters never fold
        }
        EXPECT_TRUE(folded->contains("dRILL_1"));
        EXPECT_FALSE(exact->contains("dRILL_1"));
        // Upper-casing changed the first two bytes, which folding does not undo. In the next line
        // only the ASCII letters were upper-cased, so the key still matches.
        EXPECT_FALSE(folded->contains("\xC3\x84RGER"));
        EXPECT_TRUE(folded->contains("\xC3\xA4RGER"));
        EXPECT_THROW(folded->add("DRILL_1", 3), EDictionary);
    }
    // Sorted string keys: code units compared unsigned, a prefix sorts first, '_' (0x5F) after
    // the letters folded to upper case.
    auto d = make_object<CDictionary<int>>(true, true);
    // Under folding, "ab" compares as "AB" against "A_", and 'B' (0x42) sorts before '_'. The lead
    // byte 0xC3 is above every ASCII byte, so that key comes last.
    for (const char* k : {"b", "a_", "ab", "a", "\xC3\xA4"}) d->add(k, 0);
    EXPECT_THAT(walk(d->keys()), ElementsAre("a", "ab", "a_", "b", "\xC3\xA4"));
}

TEST(DictionaryTest, IteratorsKeepTheEntriesAlive) {
    ComPtr<IIterator<std::string>> values;
    {
        auto d = make_object<CDictionary<std::string>>(false, false);
        d->add("k", "v");
        // The iterator keeps the entries alive after d goes out of scope at the end of the block.
        values = d->values();
    }
    EXPECT_TRUE(supports<IIterator<std::string>>(values));
    ASSERT_TRUE(values->moveNext());
    EXPECT_EQ(values->current(), "v");
    EXPECT_FALSE(values->moveNext());
}

}  // namespace
