#include "base/ui/overlay_form.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/runtime/exception.h"

namespace {

TEST(OverlayForm, ANewFormTakesThePlaceOfTheOneOnTopAndGivesItBackWhenItHides) {
    TOverlayForm first;
    first.setGeometry(100, 100, 400, 300);
    first.show();
    EXPECT_EQ(TOverlayForm::top(), &first);

    TOverlayForm second;
    second.setGeometry(10, 10, 200, 100);
    second.show();
    EXPECT_EQ(TOverlayForm::top(), &second);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(second.geometry(), QRect(100, 100, 400, 300));

    second.setGeometry(150, 120, 500, 350);
    second.hide();
    EXPECT_EQ(TOverlayForm::top(), &first);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.geometry(), QRect(150, 120, 500, 350));
    first.hide();
    EXPECT_EQ(TOverlayForm::top(), nullptr);
}

TEST(OverlayForm, APassingFormKeepsItsOwnPlaceAndTheOneBelowComesBackWhereItWas) {
    TOverlayForm first;
    first.setGeometry(100, 100, 400, 300);
    first.show();
    TOverlayForm second;
    second.set_pass(true);
    second.setGeometry(10, 10, 200, 100);
    second.show();
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(second.geometry(), QRect(10, 10, 200, 100));
    second.hide();
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.geometry(), QRect(100, 100, 400, 300));
}

TEST(OverlayForm, ShowModalRunsUntilAResultAndLeavesOnlyItsOwnersWindowEnabled) {
    QWidget host;
    host.show();
    QWidget other;
    other.show();
    TOverlayBaseForm form(&host);
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(host.isEnabled());
        EXPECT_FALSE(other.isEnabled());
        form.set_modal_result(6);
    });
    EXPECT_EQ(form.ShowModal(), 6);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(other.isEnabled());

    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), 2);

    form.show();
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

}  // namespace
