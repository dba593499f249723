/*
 * Checks the memory undo buffer from CreateMemoryUndoBuffer, once storing snapshots as deltas and
 * once as whole copies, chosen by the test parameter. TextDocument is the data source: the buffer
 * saves its text into a stream to take a snapshot and restores the text on undo and redo, and
 * either step can be made to fail. The tests cover the capacity limit, byte-exact undo and redo,
 * loss of the redo history, the modified flag, nested updates, and failures that must leave the
 * buffer unchanged.
 */
#include "base/undo_buffer.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

// A document that is a text; failures can be switched on for the next save or restore.
class TextDocument : public CInterfacedObject, public virtual IUndoDataSource {
public:
    std::string text;
    enum class Failure { none, out_of_memory, error };
    // Stays set until the test clears it, so every save keeps failing the same way.
    Failure fail_save = Failure::none;
    bool fail_restore = false;

    // Writes the whole text before failing, so a failed save leaves a filled stream behind.
    void save(TStream& stream) override {
        stream.write(text.data(), int64_t(text.size()));
        if (fail_save == Failure::out_of_memory) throw std::bad_alloc();
        if (fail_save == Failure::error) throw Exception("disk full");
    }
    void restore(TStream& stream) override {
        std::string loaded(size_t(stream.size()), '\0');
        stream.read(loaded.data(), int64_t(loaded.size()));
        // Fails only once, because the flag clears itself. The document is left holding a text
        // from no snapshot, and the next restore works again.
        if (fail_restore) {
            fail_restore = false;
            text = "half read";
            throw Exception("broken XML");
        }
        text = loaded;
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IUndoDataSource>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// Version k of an XML-like program: a few hundred lines, line k edited.
std::string version(int k) {
    std::string s = "<?xml version=\"1.0\"?>\n<program>\n";
    for (int line = 0; line < 300; ++line) {
        s += "\t<drill name=\"D" + std::to_string(line) + "\" x=\"";
        s += std::to_string(line == k % 300 ? 1000 + k : line * 10) + "\" depth=\"12\"/>\n";
    }
    return s + "</program>\n";
}

class UndoBufferTest : public ::testing::TestWithParam<bool> {
protected:
    ComPtr<TextDocument> doc = make_object<TextDocument>();

    // The test parameter is passed as the third argument; the instantiation names the two cases
    // delta and whole.
    ComPtr<IUndoBuffer> make(int capacity) { return CreateMemoryUndoBuffer(doc.get(), capacity, GetParam()); }
    void edit_and_snapshot(IUndoBuffer& buf, int k) {
        doc->text = version(k);
        buf.snapshot(true);
    }
    // Undoes until undo returns false and counts the steps taken.
    int undo_steps(IUndoBuffer& buf) {
        int n = 0;
        while (buf.undo()) ++n;
        return n;
    }
};

INSTANTIATE_TEST_SUITE_P(Delta, UndoBufferTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "delta" : "whole"; });

// A capacity of 0, a negative one or 1 leaves no step to undo. With capacity 50, 50 of the 60
// snapshots are kept, giving 49 undo steps.
TEST_P(UndoBufferTest, CapacityBoundsTheHistory) {
    struct Case {
        int capacity, snapshots, undo_steps;
    };
    for (auto [capacity, snapshots, steps] : {Case{0, 3, 0}, Case{-5, 3, 0}, Case{1, 3, 0}, Case{2, 1, 0}, Case{50, 60, 49}}) {
        SCOPED_TRACE(capacity);
        auto buf = make(capacity);
        for (int k = 0; k < snapshots; ++k) edit_and_snapshot(*buf, k);
        EXPECT_FALSE(buf->can_redo());
        EXPECT_EQ(undo_steps(*buf), steps);
    }
}

TEST_P(UndoBufferTest, UndoAndRedoWalkTheWholeHistoryByteForByte) {
    auto buf = make(50);
    // Capacity 50 keeps versions 10 to 59, so undo walks from 58 down to 10.
    for (int k = 0; k < 60; ++k) edit_and_snapshot(*buf, k);
    for (int k = 58; k >= 10; --k) {
        ASSERT_TRUE(buf->undo());
        ASSERT_EQ(doc->text, version(k));
    }
    EXPECT_FALSE(buf->can_undo());
    for (int k = 11; k < 60; ++k) {
        ASSERT_TRUE(buf->redo());
        ASSERT_EQ(doc->text, version(k));
    }
    EXPECT_FALSE(buf->redo());
    // Back and forth in the middle.
    for (int i = 0; i < 5; ++i) buf->undo();
    ASSERT_TRUE(buf->redo());
    ASSERT_TRUE(buf->undo());
    ASSERT_TRUE(buf->undo());
    EXPECT_EQ(doc->text, version(53));
}

// Neighbours that share a head, a tail, both or neither, grow, shrink or differ widely.
TEST_P(UndoBufferTest, EveryKindOfNeighbourComesBackByteForByte) {
    const std::string body = version(0);
    const std::string wide(70 * 1024, 'w');
    const std::vector<std::string> texts = {
        body,
        "X" + body.substr(1),                          // first byte
        body.substr(0, body.size() - 1) + "Y",         // last byte
        body.substr(0, 500) + "inserted" + body.substr(500),
        body.substr(0, 500) + body.substr(600),        // shortened in the middle
        body + body,                                   // the old text is all head
        body.substr(body.size() / 2),                  // all tail
        "",
        wide + body + wide,                            // wider than a small literal
        body,
        wide,
        wide.substr(0, 100) + "#" + wide.substr(101),  // inside a run of equal bytes
    };
    auto buf = make(50);
    for (const std::string& text : texts) {
        doc->text = text;
        buf->snapshot(true);
    }
    // Counts k down from the second-to-last text to 0, the order in which undo visits them.
    for (size_t k = texts.size() - 1; k-- > 0;) {
        ASSERT_TRUE(buf->undo());
        ASSERT_EQ(doc->text, texts[k]) << k;
    }
    for (size_t k = 1; k < texts.size(); ++k) {
        ASSERT_TRUE(buf->redo());
        ASSERT_EQ(doc->text, texts[k]) << k;
    }
}

// Snapshots 0, 1 and 2 are taken, and two undos reach 0. Snapshot 7 then replaces 1 and 2, leaving
// 0 and 7.
TEST_P(UndoBufferTest, ASnapshotAfterUndoDropsTheRedoHistory) {
    auto buf = make(50);
    for (int k = 0; k < 3; ++k) edit_and_snapshot(*buf, k);
    buf->undo();
    buf->undo();
    edit_and_snapshot(*buf, 7);
    EXPECT_FALSE(buf->can_redo());
    ASSERT_TRUE(buf->undo());
    EXPECT_EQ(doc->text, version(0));
    EXPECT_FALSE(buf->can_undo());
    ASSERT_TRUE(buf->redo());
    EXPECT_EQ(doc->text, version(7));
}

// set_modified(false) marks the current snapshot as saved, and modified reports whether the
// current snapshot is a different one. After 1 is marked, 2 is modified, undo to 1 is not, and
// redo is again. set_modified(true) removes the mark, so undo to 1 then stays modified.
TEST_P(UndoBufferTest, ModifiedFollowsTheSavedSnapshot) {
    auto buf = make(50);
    EXPECT_FALSE(buf->modified());
    edit_and_snapshot(*buf, 0);
    EXPECT_TRUE(buf->modified());  // the owner marks its first snapshot as saved
    edit_and_snapshot(*buf, 1);
    buf->set_modified(false);
    EXPECT_FALSE(buf->modified());
    edit_and_snapshot(*buf, 2);
    EXPECT_TRUE(buf->modified());
    buf->undo();
    EXPECT_FALSE(buf->modified());
    buf->redo();
    EXPECT_TRUE(buf->modified());

    buf->set_modified(true);
    buf->undo();
    EXPECT_TRUE(buf->modified());
    buf->set_modified(false);
    buf->redo();
    buf->undo();
    EXPECT_FALSE(buf->modified());

    // The saved snapshot goes with the redo history.
    buf->undo();
    // Going from 1 back to 0 and taking snapshot 5 discards the redo history, including the saved
    // 1, so no snapshot is saved and 0 reads as modified.
    edit_and_snapshot(*buf, 5);
    buf->undo();
    EXPECT_TRUE(buf->modified());

    // clear drops the history and the saved mark.
    buf->clear();
    EXPECT_FALSE(buf->modified());
    EXPECT_FALSE(buf->can_undo());
}

// With capacity 2, snapshot 2 drops the saved snapshot 0, so no remaining snapshot matches the
// saved state and 1 reads as modified.
TEST_P(UndoBufferTest, DroppingTheSavedSnapshotAsTheOldestMakesTheDocumentModified) {
    auto buf = make(2);
    edit_and_snapshot(*buf, 0);
    buf->set_modified(false);
    edit_and_snapshot(*buf, 1);
    edit_and_snapshot(*buf, 2);  // drops snapshot 0
    ASSERT_TRUE(buf->undo());
    EXPECT_EQ(doc->text, version(1));
    EXPECT_TRUE(buf->modified());

    // A saved state that moves down with a drop still matches its snapshot.
    buf->redo();
    buf->set_modified(false);    // snapshot 2
    // Dropping 1 shifts the stored snapshots down, and the saved mark stays with snapshot 2, so
    // undo back to it reads as unmodified.
    edit_and_snapshot(*buf, 3);  // drops snapshot 1
    EXPECT_TRUE(buf->modified());
    buf->undo();
    EXPECT_FALSE(buf->modified());
}

// Snapshot requests between begin_update and end_update are deferred. The inner end_update takes
// nothing; the outermost one takes a single snapshot of the document as it is then, version 2.
TEST_P(UndoBufferTest, UpdatesDeferTheSnapshotToTheOutermostEnd) {
    auto buf = make(50);
    edit_and_snapshot(*buf, 0);

    buf->begin_update();
    buf->begin_update();
    edit_and_snapshot(*buf, 1);
    edit_and_snapshot(*buf, 2);
    buf->end_update();
    EXPECT_FALSE(buf->can_undo());
    buf->end_update();
    ASSERT_TRUE(buf->undo());  // exactly one snapshot, of the document at the end
    EXPECT_EQ(doc->text, version(0));
    EXPECT_FALSE(buf->can_undo());
    buf->redo();
    EXPECT_EQ(doc->text, version(2));

    buf->begin_update();  // nothing asked for: nothing taken
    buf->end_update();
    EXPECT_FALSE(buf->can_redo());
    EXPECT_TRUE(buf->undo());
    EXPECT_FALSE(buf->can_undo());

    // clear also turns can_save off. end_update then snapshots version 3, which reads as modified
    // because no snapshot carries the saved mark.
    buf->set_can_save(true);
    buf->begin_update();
    edit_and_snapshot(*buf, 3);
    buf->clear();  // the update and its request survive
    EXPECT_FALSE(buf->can_save());
    buf->end_update();
    EXPECT_TRUE(buf->modified());
}

TEST_P(UndoBufferTest, AnUnmatchedEndUpdateIsIgnored) {
    auto buf = make(50);
    // In debug builds the unmatched end_update must stop with that message; in other builds it
    // runs and is ignored.
    EXPECT_DEBUG_DEATH(buf->end_update(), "end_update without begin_update");
    edit_and_snapshot(*buf, 0);
    edit_and_snapshot(*buf, 1);  // taken at once: the count did not go negative
    EXPECT_TRUE(buf->can_undo());
}

// An out-of-memory failure skips the snapshot quietly, while any other exception reaches the
// caller. Either way no snapshot is dropped, the redo history stays, and modified does not change.
TEST_P(UndoBufferTest, AFailedSaveLeavesTheBufferAsItWas) {
    auto buf = make(3);
    auto failing_snapshots = [&] {
        doc->text = version(9);
        doc->fail_save = TextDocument::Failure::out_of_memory;
        buf->snapshot(true);  // skipped silently
        doc->fail_save = TextDocument::Failure::error;
        EXPECT_THROW(buf->snapshot(true), Exception);
        doc->fail_save = TextDocument::Failure::none;
    };
    for (int k = 0; k < 3; ++k) edit_and_snapshot(*buf, k);
    buf->set_modified(false);

    failing_snapshots();  // the buffer is full: the oldest must stay
    EXPECT_FALSE(buf->modified());
    // Two undos from 2 reach 0, which shows that the oldest snapshot survived.
    ASSERT_TRUE(buf->undo());
    ASSERT_TRUE(buf->undo());
    EXPECT_EQ(doc->text, version(0));

    failing_snapshots();  // the redo history must stay
    for (int k = 1; k < 3; ++k) {
        ASSERT_TRUE(buf->redo());
        EXPECT_EQ(doc->text, version(k));
    }
    EXPECT_FALSE(buf->modified());
}

// A failed restore makes undo and redo return false and keeps both the position and the saved
// mark.
TEST_P(UndoBufferTest, AFailedRestoreLeavesTheBufferAsItWas) {
    auto buf = make(50);
    for (int k = 0; k < 4; ++k) edit_and_snapshot(*buf, k);
    buf->undo();  // at 2, 3 ahead
    buf->set_modified(false);

    doc->fail_restore = true;
    EXPECT_FALSE(buf->undo());
    EXPECT_FALSE(buf->modified());
    doc->fail_restore = true;
    EXPECT_FALSE(buf->redo());

    // Every snapshot still rebuilds exactly: nothing was half converted.
    ASSERT_TRUE(buf->undo());
    // The position is still at 2 after both failures, so one undo reaches 1.
    EXPECT_EQ(doc->text, version(1));
    ASSERT_TRUE(buf->undo());
    EXPECT_EQ(doc->text, version(0));
    for (int k = 1; k < 4; ++k) {
        ASSERT_TRUE(buf->redo());
        EXPECT_EQ(doc->text, version(k));
    }
}

}  // namespace
