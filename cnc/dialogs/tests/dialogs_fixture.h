#pragma once
// Dialog tests run against the example settings and the example cabinet (the storage tests'
// fixture with the cabinet loaded): a real editor holds the program of one of its panels, modal
// windows really show (the test drives them with QTest once they are up) and message boxes are
// answered headlessly and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cnc/editor/editor.h"
#include "cnc/storage/part_storage.h"
#include "cnc/storage/tests/storage_fixture.h"
#include "platform/runtime/headless_ui.h"

namespace dialogs_test {

// Shows modal windows for real; everything else is answered as the headless service does.
class ModalUi : public rt::HeadlessUi {
public:
    ModalUi() : HeadlessUi(Unscripted::safe_defaults) {}
    int show_modal(std::string_view window_name, const std::function<int()>& show) override {
        windows.emplace_back(window_name);
        return show();
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const rt::UiRecord& r : records())
            if (r.kind == rt::UiRequestKind::message_box) texts.push_back(r.text);
        return texts;
    }
    std::vector<std::string> windows;
};

// Runs `drive` with the modal window as soon as it is up (from inside its loop) and active. A
// window still open after `drive` is closed after a while, so that a failing test cannot hang.
inline void when_shown(std::function<void(QWidget*)> drive, int tries = 0) {
    QTimer::singleShot(tries == 0 ? 0 : 10, [drive = std::move(drive), tries]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (tries < 500)
                when_shown(std::move(drive), tries + 1);
            else
                ADD_FAILURE() << "no modal window showed";
            return;
        }
        QApplication::setActiveWindow(modal);
        drive(modal);
        QTimer::singleShot(5000, modal, [modal] {
            if (!modal->isVisible()) return;
            ADD_FAILURE() << "the window did not close";
            modal->close();
        });
    });
}

template <class W>
W* child(QWidget* window, const char* name) {
    W* found = window->findChild<W*>(name);
    EXPECT_TRUE(found) << name;
    return found;
}

// Presses a key at the control, which gets the focus first (as a user's click would give it).
inline void press_at(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, key, modifiers);
}

class DialogTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        host::load_project_file(*project, (cnc_test::repository() / "examples/cabinet/cabinet.json").string());
    }

    // A new editor holding the program of the cabinet's panel.
    ComPtr<CEditor> editor_on(const std::string& panel) {
        const ComPtr<CEditor> editor = make_object<CEditor>();
        host::CEntity* part = project->find_by_name(panel);
        EXPECT_TRUE(part) << panel;
        read_cnc_from_part(editor->cnc(), query<IPartEntity>(part), query<INProject>(project));
        editor->undo_buffer()->snapshot(true);
        editor->undo_buffer()->set_modified(false);
        return editor;
    }

    // The first element of that name, searched depth first.
    static ComPtr<IEntityCNC> element(const ComPtr<IEntityCNC>& root, const std::string& name) {
        for (int i = 0; i < root->get_count(); ++i) {
            const ComPtr<IEntityCNC> e = root->get_item(i);
            if (e->get_name() == name) return e;
            if (ComPtr<IEntityCNC> found = element(e, name)) return found;
        }
        return nullptr;
    }

    std::shared_ptr<ModalUi> ui = std::make_shared<ModalUi>();
    rt::ScopedUi scoped_ui{ui};
};

}  // namespace dialogs_test
