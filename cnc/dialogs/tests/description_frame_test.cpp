/*
 * Tests that TDescriptionFrame, given a form kind and a help tag, fills its title, description,
 * legend, main picture and kind icon. Pictures are checked by turning a label's pixmap into a
 * QImage and comparing it with the image images_description() keeps for the tag. Several tests
 * call fill_description more than once on the same frame, so each later call is checked against
 * whatever the earlier call left on screen.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/images_description.h"

namespace {

QImage shown(const QLabel* label) { return label->pixmap().toImage(); }
// Finds the list whose range holds the tag and reads the picture at the tag's offset from that
// list's first_tag. The list pointer is used without a check, so only tags inside some list may be
// passed here.
QImage picture(int tag) {
    const auto* list = TImagesDescription::list_for_tag(tag);
    return images_description().picture(*list, tag - list->first_tag);
}

TEST(DescriptionFrame, ShowsTheKindTheTagsHelpAndItsPicture) {
    TDescriptionFrame frame;
    frame.fill_description(1, 306);
    EXPECT_EQ(frame.la_form_name->text(), "Drill");
    EXPECT_EQ(frame.la_description->text(), "Drill speed immersion");
    // Splitting on '\n' counts the legend's lines, five here.
    EXPECT_EQ(frame.la_legend->text().split('\n').size(), 5);
    EXPECT_TRUE(frame.la_legend->text().startsWith("S-Slow F-Fast\nSF - S slowly"));
    EXPECT_EQ(shown(frame.image_description), picture(306));
    EXPECT_EQ(shown(frame.im_form_typ), images_description().form_typ(1));

    // The second call on the same frame must replace the title, description, legend and picture
    // set by the first call.
    frame.fill_description(2, 701);
    EXPECT_EQ(frame.la_form_name->text(), "Cut");
    EXPECT_EQ(frame.la_description->text(), "The number of repetitions of cuts");
    EXPECT_EQ(frame.la_legend->text(), "If quantity = 0, even self will not be generated");
    EXPECT_EQ(shown(frame.image_description), picture(701));
}

TEST(DescriptionFrame, ATagWithoutHelpShowsTheEmptyTextsAndTheFirstPictureOfItsHundred) {
    TDescriptionFrame frame;
    frame.fill_description(0, 104);
    EXPECT_EQ(frame.la_description->text(), "sc_empty");
    EXPECT_EQ(frame.la_legend->text(), "sc_empty_legend");
    EXPECT_EQ(shown(frame.image_description), picture(100));

    frame.fill_description(0, 1100);  // beyond every hundred: the picture stays
    EXPECT_EQ(frame.la_description->text(), "sc_empty");
    EXPECT_EQ(shown(frame.image_description), picture(100));
    // A negative tag also leaves the picture from tag 104 in place, just as 1100 does.
    frame.fill_description(0, -1);
    EXPECT_EQ(shown(frame.image_description), picture(100));
}

TEST(DescriptionFrame, AKindOutsideTheListKeepsTheTitleAndShowsNoIcon) {
    TDescriptionFrame frame;
    // Kind 6 sets the title first, so the loop can check that unknown kinds leave it unchanged.
    frame.fill_description(6, 1000);
    EXPECT_EQ(frame.la_form_name->text(), "Outline group");
    for (int kind : {7, -1, 1000}) {
        frame.fill_description(kind, 1001);
        EXPECT_EQ(frame.la_form_name->text(), "Outline group");
        EXPECT_TRUE(frame.im_form_typ->pixmap().isNull()) << kind;
        EXPECT_EQ(frame.la_description->text(), "Export as one outline");
    }
}

TEST(DescriptionFrame, EveryHelpKeyAndEveryKindHasItsOwnPicture) {
    // Each kind below help_form_kind_count must have a non-null icon.
    for (int kind = 0; kind < help_form_kind_count; ++kind) EXPECT_FALSE(images_description().form_typ(kind).isNull());
    for (int tag = 0; tag < 1100; ++tag) {
        // Tags without a help key are skipped; every tag that has one must have a 250 x 250
        // picture.
        if (!help_key(tag)) continue;
        const QImage image = picture(tag);
        EXPECT_EQ(image.size(), QSize(250, 250)) << tag;
        // The first tag of a hundred is not compared with the tag before it, which belongs to the
        // previous hundred.
        if (tag % 100 != 0) {
            EXPECT_NE(image, picture(tag - 1)) << tag;
        }  // not the same drawing twice in a row
    }
}

}  // namespace
