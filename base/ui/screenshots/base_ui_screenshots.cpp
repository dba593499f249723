// The form kit's own windows: the validation balloon at a field, the blended toolbar and tree.
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ui/balloon_hint.h"
#include "base/ui/blended_image_list.h"
#include "base/ui/blended_selection.h"
#include "base/ui/blended_toolbar.h"
#include "base/ui/testing/screenshot.h"
#include "base/ui/validating_form.h"

// The form is shown and the error raised on the depth field so that the balloon has a place; its
// offset from the form then places it in the combined picture.
MP_SCREENSHOT("TBalloonHint") {
    // The balloon is a window of its own: both are drawn into one picture where they stand.
    TValidatingForm form;
    auto* layout = new QFormLayout(&form);
    auto* depth = new QLineEdit("LPZ+", &form);
    layout->addRow("(DP) Depth", depth);
    layout->addRow("(DIA) Diameter", new QLineEdit("8", &form));
    form.resize(320, 90);
    form.show();
    NewBalloonValidateUI(false)->showError(depth, "\"LPZ+\" is not a number: the formula ends after the operator.", "");
    TBalloonHint& balloon = validation_balloon();
    const QPoint at = balloon.pos() - form.pos();
    // Wide enough for the form or for the balloon's right edge, whichever reaches further, plus 8
    // pixels; tall enough to end 8 pixels below the balloon.
    QImage image(std::max(form.width(), at.x() + balloon.width()) + 8, at.y() + balloon.height() + 8,
                 QImage::Format_ARGB32);
    // A background a little darker than the window colour, so that the balloon's outline shows
    // where it goes past the form.
    image.fill(form.palette().color(QPalette::Window).darker(115));
    QPainter painter(&image);
    painter.drawImage(0, 0, form.grab().toImage());
    painter.drawImage(at, balloon.grab().toImage());
    return image;
}

MP_SCREENSHOT("TBlendedToolbar") {
    // grab deletes the toolbar once it is rendered.
    auto* toolbar = new TBlendedToolbar;
    toolbar->applyDefaults();
    TBlendedImageList images(QSize(20, 20));
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DialogSaveButton, QStyle::SP_ArrowBack,
                                               QStyle::SP_ArrowForward, QStyle::SP_TrashIcon, QStyle::SP_DialogHelpButton};
    for (QStyle::StandardPixmap picture : pictures) {
        const int i = images.add(toolbar->style()->standardIcon(picture).pixmap(20, 20).toImage());
        QAction* action = toolbar->addAction(images.icon(i), QString("Action %1").arg(i));
        // With indices counted from 0 in the empty list, this disables the forward-arrow button.
        action->setEnabled(i != 2);  // one disabled button
    }
    return mp::shot::grab(toolbar, 200, 32);
}

MP_SCREENSHOT("TBlendedVirtualTree") {
    auto* tree = new QTreeView;
    // The model is the tree's child, so it goes when grab deletes the tree.
    auto* model = new QStandardItemModel(tree);
    model->setHorizontalHeaderLabels({"Element", "Value"});
    for (const char* group : {"Bottom joint", "Top joint", "Shelf pins"}) {
        QList<QStandardItem*> row{new QStandardItem(group), new QStandardItem("group")};
        for (const char* drill : {"Dowel", "Dowel_1", "Dowel_2"})
            row[0]->appendRow({new QStandardItem(drill), new QStandardItem("'_TOOL_DIMENSION_'=8")});
        model->appendRow(row);
    }
    tree->setModel(model);
    THottrackBlendedVirtualTree::init_tree(tree);
    tree->expandAll();
    tree->setColumnWidth(0, 150);
    // Row 1 is the second group; with the focus set, the tree draws its focused-selection colours.
    tree->setCurrentIndex(model->index(1, 0));
    tree->setFocus();
    return mp::shot::grab(tree, 320, 260);
}
