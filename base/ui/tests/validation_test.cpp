/*
 * Checks TValidatingForm and the validation balloon on a form of two CheckedEdit controls, each
 * valid unless its text is "bad" and counting how often it is asked. The tests cover the stop at
 * the first refusal and where the balloon appears, skipping of disabled controls, Enter held on a
 * control that refuses to be left, and when a TBalloonHint hides.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "base/ui/balloon_hint.h"
#include "base/ui/validating_form.h"

namespace {

// A line edit whose value is valid unless it reads "bad"; it counts how often it was asked.
class CheckedEdit : public QLineEdit, public IValidateData {
    Q_OBJECT
    Q_INTERFACES(IValidateData)
public:
    using QLineEdit::QLineEdit;
    bool validate(IValidateUI* ui) override {
        ++asked;
        if (text() != "bad") return true;
        ui->showError(this, "Not a number", title);
        return false;
    }
    // Answers for itself only: when another control is being left it agrees without being checked.
    bool validateLeave(QWidget* leaving, IValidateUI* ui) override { return leaving != this || validate(ui); }
    int asked = 0;
    std::string title;
};

class Form : public TValidatingForm {
public:
    Form() {
        auto* layout = new QVBoxLayout(this);
        for (CheckedEdit** e : {&first, &second}) {
            *e = new CheckedEdit(this);
            layout->addWidget(*e);
        }
        first->setObjectName("first");
        second->setObjectName("second");
    }
    CheckedEdit* first;
    CheckedEdit* second;
};

class Validation : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static TBalloonHint& balloon() { return validation_balloon(); }
    Form form;
};

TEST_F(Validation, AFailingControlStopsTheWalkAndShowsTheBalloonAtItsRightEdge) {
    form.second->setText("bad");
    form.first->setFocus();
    EXPECT_FALSE(form.IsFormDataValid());
    // first is valid, so the walk goes on to second and stops there, each asked once.
    EXPECT_EQ(form.first->asked, 1);
    EXPECT_EQ(form.second->asked, 1);
    // The balloon UI has auto focus, so the failing control takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), form.second);
    ASSERT_TRUE(balloon().isVisible());
    // CheckedEdit's title is empty here, so the default title appears.
    EXPECT_EQ(balloon().title(), "Invalid data");
    EXPECT_EQ(balloon().text(), "Not a number");
    EXPECT_EQ(balloon().icon(), bhWarningIcon);
    // The tip is the middle of second's right edge in screen coordinates.
    EXPECT_EQ(balloon().tip(), form.second->mapToGlobal(QPoint(form.second->width(), form.second->height() / 2)));
    EXPECT_EQ(balloon().window()->parentWidget(), &form);  // goes with the form

    form.second->title = "Length";
    form.IsFormDataValid();
    // A non-empty title replaces the default on the next check.
    EXPECT_EQ(balloon().title(), "Length");
}

TEST_F(Validation, ADisabledControlIsNotAskedSoItCannotBlockTheForm) {
    form.second->setText("bad");
    form.second->setEnabled(false);
    EXPECT_TRUE(form.IsFormDataValid());
    EXPECT_EQ(form.second->asked, 0);
    // With a null ui the form substitutes a UI that shows nothing.
    EXPECT_TRUE(form.ValidateData(nullptr));
}

TEST_F(Validation, AControlThatRefusesToBeLeftKeepsTheFocusOnEnter) {
    form.first->setFocus();
    form.first->setText("bad");
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.first);
    EXPECT_TRUE(balloon().isVisible());
    form.first->setText("12");
    QTest::keyClick(form.first, Qt::Key_Return);
    // Once the value is valid Return may leave it and moves to the next control.
    EXPECT_EQ(QApplication::focusWidget(), form.second);
}

TEST_F(Validation, TheBalloonHidesOnKeysClicksAndTimeButNotOnMouseMoves) {
    TBalloonHint hint(&form);
    hint.set_text("text");
    const auto shown = [&] {
        hint.show_at(form.mapToGlobal(QPoint(10, 10)));
        return hint.isVisible();
    };
    ASSERT_TRUE(shown());
    QTest::mouseMove(form.first);
    EXPECT_TRUE(hint.isVisible());
    QTest::keyClick(form.first, Qt::Key_A);
    EXPECT_FALSE(hint.isVisible());

    ASSERT_TRUE(shown());
    QTest::mouseClick(form.second, Qt::LeftButton);
    EXPECT_FALSE(hint.isVisible());

    // Turning hideOnMouse off keeps the hint through a mouse click.
    hint.set_hideOnMouse(false);
    ASSERT_TRUE(shown());
    QTest::mouseClick(form.second, Qt::LeftButton);
    EXPECT_TRUE(hint.isVisible());

    hint.set_hideInterval(30);
    ASSERT_TRUE(shown());
    // After set_hideInterval(30) the hint hides on its own, within the 2000 ms wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.isVisible(); }, 2000));
}

}  // namespace

#include "validation_test.moc"
