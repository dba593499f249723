/*
 * Builds a minimal drilling property dialog from the shared form and frame bases.
 * TExampleDrillForm places a drill frame and a series frame on its left panel, attaches a
 * description frame, and registers the drill frame's validate as its single validator. Each frame
 * reads the focused entity through entity() and fills its edits in fill_frame. The drill frame
 * writes back only from textEdited handlers, so setText calls in fill_frame never store anything.
 * After a depth or Z edit, the drill frame stores the expression and then calls refill.
 */
#pragma once
// The smallest property dialog built the way every element dialog is: a frame that shows and
// writes the focused drilling's name, depth and height, a series frame, the help frame and the
// OK/Cancel strip, with one validator per frame.
#include <QLabel>
#include <QLineEdit>
#include <QFormLayout>
#include <QVBoxLayout>
#include <cmath>

#include "cnc/dialogs/base_edit_form.h"
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/value_labels.h"
#include "cnc/model/work_interfaces.h"

namespace dialogs_test {

class TExampleDrillFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    // Members initialise in declaration order, so _layout exists before any add_edit call adds a
    // row to it. The edits take rows 0 to 2 in the order Name, depth, Z.
    explicit TExampleDrillFrame(QWidget* parent)
        : TBaseEditFrame(parent), _layout(new QFormLayout(this)), edit_name(add_edit("edit_name", "Name", 100)),
          EdDepthExp(add_edit("EdDepthExp", "(DP) Depth", 304)), _LaDepth(new QLabel(this)),
          EdPointExp_Z(add_edit("EdPointExp_Z", "Position Z", 302)) {
        setObjectName("frame_drill");
        _LaDepth->setObjectName("_LaDepth");
        // Z already sits at row 2, so inserting the "=" row there pushes Z to row 3. The depth
        // value label then sits directly under the depth edit.
        _layout->insertRow(2, "=", _LaDepth);
        // Only what the user types is stored; filling the edits stores nothing.
        connect(edit_name, &QLineEdit::textEdited, this, [this](const QString& text) {
            // With no focused entity, the keystroke is dropped.
            if (const auto e = entity()) e->set_name(text.toStdString());
        });
        connect(EdDepthExp, &QLineEdit::textEdited, this, [this](const QString& text) {
            // The depth is stored only when the entity is a drilling. refill runs either way.
            if (const auto d = drill()) d->set_depth_expression(text.toStdString());
            refill();
        });
        connect(EdPointExp_Z, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (const auto d = drill()) {
                // The whole point is copied and only z is replaced, so x and y keep their current
                // expressions when the point is written back.
                TPoint3DExp p = d->get_point_expression();
                p.z = text.toStdString();
                d->set_point_expression(p);
            }
            refill();
        });
    }

    // This is the focused entity seen as a drilling. Every caller checks it for null before use.
    ComPtr<IDrillCNC> drill() const { return query<IDrillCNC>(entity()); }

    void fill_frame() override {
        // Counts calls so a test can tell how often the frame was filled.
        ++fills;
        const ComPtr<IDrillCNC> d = drill();
        edit_name->setText(d ? QString::fromStdString(d->get_name()) : QString());
        EdDepthExp->setText(d ? QString::fromStdString(d->get_depth_expression()) : QString());
        EdPointExp_Z->setText(d ? QString::fromStdString(d->get_point_expression().z) : QString());
        // The height is set for a drilling in an edge only.
        EdPointExp_Z->setEnabled(d && d->get_side() != Side0 && d->get_side() != Side5);
        show_formula_value(d ? d->get_depth_expression() : "", _LaDepth, false);
    }

    // The control of a value that does not evaluate: the last failing test decides.
    QWidget* validate() const {
        const ComPtr<IDrillCNC> d = drill();
        QWidget* wrong = nullptr;
        // Both tests run, and the depth test runs second. When both the point's z and the depth
        // are NaN, EdDepthExp is returned. When only z is NaN, EdPointExp_Z is returned.
        if (d && std::isnan(d->get_point().z)) wrong = EdPointExp_Z;
        if (d && std::isnan(d->get_depth())) wrong = EdDepthExp;
        return wrong;
    }

private:
    QFormLayout* _layout;

public:
    QLineEdit* edit_name;
    QLineEdit* EdDepthExp;
    QLabel* _LaDepth;
    QLineEdit* EdPointExp_Z;
    int fills = 0;

private:
    // The tag is attached to the edit, and the caption becomes the row's label in the form layout.
    QLineEdit* add_edit(const char* name, const char* caption, int tag) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        set_tag(edit, tag);
        _layout->addRow(caption, edit);
        return edit;
    }
};

// Only displays the series quantity expression, enabled when the series is active. With no entity,
// a default TSerie is shown. The frame has no edit handler, so it never writes to the entity.
class TExampleSeriesFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TExampleSeriesFrame(QWidget* parent) : TBaseEditFrame(parent), EdQuantityExp(new QLineEdit(this)) {
        setObjectName("frame_series");
        EdQuantityExp->setObjectName("EdQuantityExp");
        set_tag(EdQuantityExp, 501);
        auto* layout = new QFormLayout(this);
        layout->addRow("Quantity", EdQuantityExp);
    }
    void fill_frame() override {
        const auto e = entity();
        const TSerie serie = e ? e->get_serie() : TSerie{};
        EdQuantityExp->setText(QString::fromStdString(serie.quantityExp));
        EdQuantityExp->setEnabled(serie.active);
    }
    QLineEdit* EdQuantityExp;
};

class TExampleDrillForm : public TBaseEditForm {
    Q_OBJECT
public:
    // Both edit frames are created as children of PaLeft before add_to_left places them. The
    // description frame is parented to the form itself.
    TExampleDrillForm()
        : frame_drill(new TExampleDrillFrame(PaLeft)), frame_series(new TExampleSeriesFrame(PaLeft)),
          DescriptionFrame1(new TDescriptionFrame(this)) {
        setWindowTitle("Drill");
        add_to_left(frame_drill);
        add_to_left(frame_series);
        set_description(DescriptionFrame1, 1, 100);
        // The lambda holds this, so it can run only while the form, and the frame_drill it owns,
        // are alive.
        add_validator([this] { return frame_drill->validate(); });
    }
    TExampleDrillFrame* frame_drill;
    TExampleSeriesFrame* frame_series;
    TDescriptionFrame* DescriptionFrame1;
};

}  // namespace dialogs_test
