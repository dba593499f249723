#pragma once
// Element dialog tests: a real editor on the cabinet's left side with the real dialogs
// installed, and the user's hand on the controls.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "cnc/dialogs/element_dialogs.h"
#include "cnc/model/program.h"
#include "cnc/storage/cnc_xml_io.h"
#include "dialogs_fixture.h"

namespace dialogs_test {

class ElementDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        use_panel("Side left");
    }
    // The editor holds the program of another panel of the cabinet.
    void use_panel(const std::string& panel) {
        editor = editor_on(panel);
        editor->set_entity_dialogs(new_element_dialogs());
    }
    void TearDown() override {
        editor = nullptr;
        DialogTest::TearDown();
    }

    ComPtr<IEntityCNC> focus(const std::string& name) {
        const ComPtr<IEntityCNC> e = element(editor->cnc(), name);
        EXPECT_TRUE(e) << name;
        editor->set_focused(e);
        return e;
    }
    std::string program_xml() { return cnc_to_xml_text(editor->cnc()); }
    // The program as its XML reads back.
    ComPtr<IProgramCNC> read_back() {
        const ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
        cnc_from_xml_text(program, program_xml());
        return program;
    }

    ComPtr<CEditor> editor;
};

// Replaces the edit's text keystroke by keystroke.
inline void type_into(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Chooses the item as a user does (the combo's activated signal).
inline void pick(QComboBox* combo, int index) {
    combo->setFocus(Qt::OtherFocusReason);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Chooses the first item whose text starts so.
inline void pick_item(QComboBox* combo, const QString& starts_with) {
    const int index = combo->findText(starts_with, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << starts_with.toStdString();
    pick(combo, index);
}

inline void click(QWidget* window, const char* name) {
    auto* button = child<QAbstractButton>(window, name);
    button->setFocus(Qt::OtherFocusReason);
    button->click();
}

}  // namespace dialogs_test
