/*
 * Checks the blended drawing helpers with worked numbers: colour blending by weights and by
 * fraction, blur and tint of images, how an image list draws its hot, normal and disabled states,
 * the background and frame colours of blended tree rows, and how init_tree sets up a tree and
 * keeps its in-place editor working.
 */
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "base/ui/blend_colors.h"
#include "base/ui/blended_image_list.h"
#include "base/ui/blended_selection.h"

namespace {

// By weights, (200·1 + 0·3)/4 = 50 and 90/4 = 22.5 → 22, and white with black 1:1 gives 127.5 →
// 127, so weighted blends drop the fraction; by fraction, 1.0 keeps the first colour and 0.0 the
// second, and 0.5 on (1,3,0) gives 0.5 → 0 and 1.5 → 2, halves going to even.
TEST(BlendColors, MixesEachChannelByWeightsOrByAFractionRoundedHalfToEven) {
    EXPECT_EQ(BlendColors(Qt::white, Qt::black, 1, 1), QColor(127, 127, 127));
    EXPECT_EQ(BlendColors(QColor(10, 20, 30), QColor(10, 20, 30), 3, 7), QColor(10, 20, 30));
    EXPECT_EQ(BlendColors(QColor(200, 0, 90), QColor(0, 100, 0), 1, 3), QColor(50, 75, 22));
    EXPECT_EQ(BlendColors(QColor(10, 20, 30), QColor(40, 50, 60), 1.0), QColor(10, 20, 30));
    EXPECT_EQ(BlendColors(QColor(10, 20, 30), QColor(40, 50, 60), 0.0), QColor(40, 50, 60));
    EXPECT_EQ(BlendColors(QColor(1, 3, 0), QColor(0, 0, 0), 0.5), QColor(0, 2, 0));
}

// A premultiplied image whose pixels all have the given channel values.
QImage image_of(const std::vector<std::vector<int>>& rows) {
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            image.setPixel(x, y, qRgba(v, v, v, 255));
        }
    return image;
}
// The images are grey, so the red channel stands for the value.
int grey(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

// Along a row the end pixels stay, but down a column they average with their one neighbour: 45 =
// (90 + 0)/2, and the bottom is (25 + 30)/2 = 27.5 → 27.
TEST(BlendedImageList, BlurRunsRowsWithTheBlurredLeftNeighbourThenColumnsWithTheOneAbove) {
    QImage row = image_of({{90, 0, 0, 30}});
    blur_image(row);
    EXPECT_EQ(grey(row, 0, 0), 90);  // edges stay
    EXPECT_EQ(grey(row, 1, 0), 30);  // (90 + 0 + 0) / 3
    EXPECT_EQ(grey(row, 2, 0), 20);  // (30 + 0 + 30) / 3
    EXPECT_EQ(grey(row, 3, 0), 30);

    QImage column = image_of({{90}, {0}, {30}});
    blur_image(column);
    EXPECT_EQ(grey(column, 0, 0), 45);  // with the row below only
    EXPECT_EQ(grey(column, 0, 1), 25);  // (45 + 0 + 30) / 3
    EXPECT_EQ(grey(column, 0, 2), 27);  // with the blurred row above only
}

// Level 0 gives the grey average (200 + 100 + 0)/3 = 100 in every channel; level 255 leaves the
// pixel as it was.
TEST(BlendedImageList, TintWithWhiteGoesFromTheGreyAverageToThePixelItself) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(200, 100, 0, 255));
    QImage grey = image;
    tint_image(grey, Qt::white, 0);
    EXPECT_EQ(grey.pixel(0, 0), qRgba(100, 100, 100, 255));
    QImage kept = image;
    tint_image(kept, Qt::white, 255);
    EXPECT_EQ(kept.pixel(0, 0), image.pixel(0, 0));
}

TEST(BlendedImageList, DisabledImagesAreGreyAndFaintHotOnesInFullColourWithAShadowBelowRight) {
    QImage red(8, 8, QImage::Format_ARGB32_Premultiplied);
    red.fill(QColor(255, 0, 0));
    TBlendedImageList list(QSize(8, 8));
    ASSERT_EQ(list.add(red), 0);

    // The drawn image is one pixel wider and taller than the 8 × 8 picture, with room for a shadow
    // at the bottom-right corner but not at the top right.
    const QImage hot = list.draw(0, TImageState::hot);
    EXPECT_EQ(hot.size(), QSize(9, 9));
    EXPECT_EQ(QColor(hot.pixel(3, 3)), QColor(255, 0, 0));
    EXPECT_GT(qAlpha(hot.pixel(8, 8)), 0);  // the shadow
    EXPECT_EQ(qAlpha(hot.pixel(8, 0)), 0);

    const QImage normal = list.draw(0, TImageState::normal);
    const QRgb n = normal.pixel(3, 3);
    EXPECT_LT(qRed(n), 255);
    EXPECT_GT(qGreen(n), 0);  // less saturated

    const QImage disabled = list.draw(0, TImageState::disabled).convertToFormat(QImage::Format_ARGB32);
    const QRgb d = disabled.pixel(3, 3);
    EXPECT_EQ(qRed(d), qGreen(d));
    EXPECT_EQ(qGreen(d), qBlue(d));
    EXPECT_LT(qAlpha(d), 128);  // faint over a faint shadow
}

TEST(BlendedSelection, TheFocusedSubtreeIsWashedAndTheHotRowTintedAndFramed) {
    TTreeSelectionColors c;
    c.tree = QColor(255, 255, 255);
    c.focused_selection = QColor(200, 220, 255);
    c.focused_selection_border = QColor(100, 150, 250);
    c.unfocused_selection = QColor(230, 230, 230);
    c.unfocused_selection_border = QColor(150, 150, 150);
    using Row = TTreeSelectionColors::Row;
    const Row plain{};
    const Row focused{false, true, true, false};
    const Row child{false, false, true, false};
    const Row hot{true, false, false, false};
    EXPECT_EQ(c.background(plain, true), c.tree);
    // Red (2·255 + 200)/3 = 236.7 → 236, green (2·255 + 220)/3 = 243.3 → 243; the unfocused child
    // below is (2·255 + 230)/3 = 246.7 → 246.
    EXPECT_EQ(c.background(focused, true), QColor(236, 243, 255));  // (2·tree + 1·selection) / 3
    EXPECT_EQ(c.background(child, false), QColor(246, 246, 246));
    // The hot row is an even mix of tree and focused selection: (255 + 200)/2 = 227.5 → 227 and
    // (255 + 220)/2 = 237.5 → 237.
    EXPECT_EQ(c.background(hot, true), QColor(227, 237, 255));
    EXPECT_EQ(c.background(Row{true, false, true, false}, true), c.focused_selection);
    EXPECT_EQ(c.background(Row{false, true, true, false, true}, true), c.focused_selection);
    EXPECT_EQ(c.background(Row{false, true, true, false, true}, false), c.unfocused_selection);
    EXPECT_EQ(c.background(Row{true, true, true, false, true}, true), c.focused_selection);
    EXPECT_EQ(c.background(Row{true, false, false, false, true}, true), QColor(227, 237, 255));

    EXPECT_FALSE(c.frame(plain, true).isValid());
    EXPECT_FALSE(c.frame(child, true).isValid());
    EXPECT_EQ(c.frame(focused, true), c.focused_selection_border);
    EXPECT_EQ(c.frame(focused, false), c.unfocused_selection_border);
    // The hot frame mixes the tree colour evenly with the focused border even when the tree has no
    // focus: (255 + 100)/2 = 177.5 → 177.
    EXPECT_EQ(c.frame(hot, false), QColor(177, 202, 252));
    EXPECT_EQ(c.frame(Row{false, false, false, true}, true), c.focused_selection_border);
}

TEST(BlendedSelection, InitTreeGivesTheTreeWholeRowsAndTheColoursOfItsPalette) {
    QTreeView tree;
    QStandardItemModel model(2, 3);
    tree.setModel(&model);
    TNormalDrawer* drawer = THottrackBlendedVirtualTree::init_tree(&tree);
    EXPECT_EQ(tree.itemDelegate(), drawer);
    EXPECT_EQ(tree.selectionBehavior(), QAbstractItemView::SelectRows);
    // The focused selection is four parts tree colour to one part the palette's active highlight.
    EXPECT_EQ(drawer->colors().focused_selection,
              BlendColors(drawer->colors().tree, QPalette().color(QPalette::Active, QPalette::Highlight), 4, 1));
    // With three columns, the expected node width is three times the first section.
    EXPECT_EQ(node_width(&tree), tree.header()->sectionSize(0) * 3);
}

TEST(BlendedSelection, TheInPlaceEditorStillTakesEnterAndEscape) {
    QTreeView tree;
    QStandardItemModel model(2, 1);
    model.setItem(0, 0, new QStandardItem("old"));
    tree.setModel(&model);
    THottrackBlendedVirtualTree::init_tree(&tree);
    // Escape must leave the old text and Return must commit the new one; in both cases the editor
    // must be gone afterwards.
    for (const auto& [key, text] : {std::pair{Qt::Key_Escape, "old"}, {Qt::Key_Return, "new"}}) {
        tree.edit(model.index(0, 0));
        auto* editor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText("new");
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
        // The closed editor is deleted later; delivering the deferred deletes makes the check that
        // no editor remains meaningful.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(model.item(0, 0)->text(), text);
        EXPECT_FALSE(tree.viewport()->findChild<QLineEdit*>());
    }
}

}  // namespace
