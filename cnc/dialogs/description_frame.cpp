/*
 * Builds a fixed-width help column of labels and fills it for one dialog kind and one focused
 * control. fill_description looks up the title and icon by kind, and the help text and picture by
 * Tag. The Tag's picture list chooses the picture by the Tag's distance from the list's first Tag.
 */
#include "cnc/dialogs/description_frame.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/images_description.h"

namespace {

// A null name leaves the label without an object name.
QLabel* add_label(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

QString text_of(std::string_view s) {
    // Legend lines are separated by carriage returns.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).replace('\r', '\n');
}

}  // namespace

TDescriptionFrame::TDescriptionFrame(QWidget* parent) : TBaseEditFrame(parent), PaInfos(new QWidget(this)) {
    setObjectName("DescriptionFrame1");
    PaInfos->setObjectName("PaInfos");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PaInfos);
    auto* layout = new QVBoxLayout(PaInfos);

    la_form_name = add_label(PaInfos, layout, "la_form_name");
    QFont title = la_form_name->font();
    title.setBold(true);
    // The title is bold at 1.3 times the label's size, so 9 pt becomes 11.7 pt.
    title.setPointSizeF(title.pointSizeF() * 1.3);
    la_form_name->setFont(title);
    la_form_name->setAlignment(Qt::AlignHCenter);
    im_form_typ = add_label(PaInfos, layout, "im_form_typ");
    im_form_typ->setAlignment(Qt::AlignHCenter);
    im_form_typ->setFixedHeight(52);

    QFont caption = font();
    caption.setBold(true);
    add_label(PaInfos, layout, "la_caption_description", "Description")->setFont(caption);
    la_description = add_label(PaInfos, layout, "la_description");
    la_legend = add_label(PaInfos, layout, "la_legend");
    // Plain text shows markup-like characters as written. A minimum height of one line keeps an
    // empty label from collapsing.
    for (QLabel* l : {la_description, la_legend}) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        l->setMinimumHeight(l->fontMetrics().height());
    }
    la_legend->setForegroundRole(QPalette::PlaceholderText);
    add_label(PaInfos, layout, "la_caption_example", "Example")->setFont(caption);
    image_description = add_label(PaInfos, layout, "image_description");
    image_description->setAlignment(Qt::AlignHCenter);
    // The 254 px picture fits inside the frame's fixed 270 px width.
    image_description->setFixedSize(254, 254);
    // The stretch keeps the labels at the top of a taller panel.
    layout->addStretch();
    setFixedWidth(270);
}

void TDescriptionFrame::fill_description(int form_kind, int tag) {
    const TImagesDescription& images = images_description();
    // A kind without a title keeps the previous title.
    if (const auto title = help_form_title(form_kind)) la_form_name->setText(text_of(*title));
    im_form_typ->setPixmap(QPixmap::fromImage(images.form_typ(form_kind)));  // none outside the kinds

    const std::optional<THelpKey> key = help_key(tag);
    const TImagesDescription::PictureList* list = TImagesDescription::list_for_tag(tag);
    // With no list, the previous picture stays. With help, the offset picks the picture: Tag 305
    // in a list starting at 300 gives picture 5. Without help, picture 0 is shown.
    if (list) image_description->setPixmap(QPixmap::fromImage(images.picture(*list, key ? tag - list->first_tag : 0)));
    // Without help, sc_empty and sc_empty_legend are shown.
    la_description->setText(text_of(key ? key->description : sc_empty));
    la_legend->setText(text_of(key ? key->legend : sc_empty_legend));
}
