#pragma once
// Base of every frame that shows the editor's focused element: the blocks of the property
// dialogs and the main window's tree, view and console. How a frame works:
//
// - Binding. The frame shows `entity()`, the editor's focused element, read afresh on every use
//   (which also makes "_TOOL_DIMENSION_" the tool size of that element). set_editor attaches the
//   frame to an editor and fills it at once; set_editor(nullptr) detaches it. A dialog hands its
//   editor to all of its frames (TBaseEditForm::set_editor); whoever owns a frame detaches it
//   before destroying it (a dialog does so for its frames), so no editor event reaches a frame
//   whose controls are being freed.
// - Filling. fill_frame loads every control from `entity()` (and clears them without one). The
//   editor calls it through program_changed and focus_changed; after a change of its own the
//   frame calls refill(), because during a dialog the program's update is open and the editor's
//   events come only when it closes.
// - Storing. Each control writes its value into the element the moment the user changes it, with
//   the model's setters (which ignore an equal value). Listen only to signals that mean user
//   input, so that filling never stores: QLineEdit::textEdited (and returnPressed: Enter stores
//   again and moves on), QComboBox::activated, QAbstractButton::clicked. For a control without
//   such a signal, test is_filling() in its handler.
// - Tags. Each control keeps its documented name as objectName and its help key as the dynamic
//   property "tag" (set_tag); the dialog shows the help of the focused control's tag.
//
//   class TCommentFrame : public TBaseEditFrame {
//   public:
//       explicit TCommentFrame(QWidget* parent) : TBaseEditFrame(parent), edit_comment(new QLineEdit(this)) {
//           edit_comment->setObjectName("edit_comment");
//           set_tag(edit_comment, 101);
//           connect(edit_comment, &QLineEdit::textEdited, this, [this](const QString& text) {
//               if (auto e = entity()) e->set_comment(text.toStdString());
//           });
//       }
//       void fill_frame() override {
//           const auto e = entity();
//           edit_comment->setText(e ? QString::fromStdString(e->get_comment()) : QString());
//       }
//       QLineEdit* edit_comment;
//   };
#include <QFrame>

#include "cnc/editor/editor_interfaces.h"

class TBaseEditFrame : public QFrame {
    Q_OBJECT
public:
    explicit TBaseEditFrame(QWidget* parent = nullptr);
    ~TBaseEditFrame() override;

    const ComPtr<IEditorCNC>& editor() const { return _editor; }
    // Detaches from the editor held, attaches to this one (nil: stays detached) and fills.
    void set_editor(const ComPtr<IEditorCNC>& editor);
    // The editor's focused element; nil without an editor.
    ComPtr<IEntityCNC> entity() const;

    // The editor's events; by default a change of the program or of the focus refills the frame.
    virtual void program_changed(const ComPtr<IEditorCNC>& editor);
    virtual void focus_changed(const ComPtr<IEditorCNC>& editor);
    virtual void expanded_changed(const ComPtr<IEditorCNC>& editor, const ComPtr<IEntityCNC>& entity);
    virtual void reserved_event();
    // Loads the controls from entity(); nothing here.
    virtual void fill_frame();

    // fill_frame with is_filling() true while it runs.
    void refill();
    bool is_filling() const { return _filling; }

    // The help key of a control (its "tag" property; 0 when it has none).
    static void set_tag(QWidget* control, int tag);
    static int tag_of(const QWidget* control);

private:
    class Listener;
    ComPtr<Listener> _listener;
    ComPtr<IEditorCNC> _editor;
    bool _filling = false;
};

// Gives a new control its documented name and, when it has one, its help key:
//   edit_name = named(new QLineEdit(this), "edit_name", 100);
template <class W>
W* named(W* control, const char* name, int tag = -1) {
    control->setObjectName(name);
    if (tag >= 0) TBaseEditFrame::set_tag(control, tag);
    return control;
}

// Detaches every frame below root (root included), deepest first.
void detach_frames(QWidget* root);
