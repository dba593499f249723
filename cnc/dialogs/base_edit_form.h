#pragma once
// Base of every modal property dialog. How a dialog works:
//
// - Opening. The editor opens the dialog of its focused element through edit<TMyForm>(editor),
//   inside an open update of the program (with a backup of the element): the dialog gets the
//   editor, hands it to every frame it holds (frames inside frames too), and each frame fills
//   itself from the focused element. A generated (series copy) or inherited element can only be
//   looked at: every control is disabled except Cancel.
// - Editing. The frames write every change into the element at once (see TBaseEditFrame);
//   nothing is applied at OK.
// - OK (button, Enter on it, Ctrl+Enter) checks the values: first the form kit's controls, then
//   the dialog's validators in the order added. A validator returns the control whose value
//   does not evaluate (or nil), with a reason when the plain message does not say enough. It
//   decides itself which controls count: a position the side disables is still wrong, while the
//   series frame leaves out the values that follow from others. The first control found is
//   reported ("ERROR! "…" - Wrong value!") and the dialog stays open.
// - Cancel (button, Escape, the window's close box) closes at once without any check; the editor
//   then puts the element's backup back. edit returns true only for OK.
// - Help. A dialog with a help frame names it with set_description(frame, kind, series_offset):
//   whenever the focus moves to a control, the frame shows the help of the control's Tag
//   (property "tag"), and for a control of the frame named "frame_series" also that of the Tag
//   plus the offset (the drill dialog's series help is 600 where the frame's Tags are 500).
// - Layout. The blocks of the left panel (add_to_left) scroll when the dialog is held smaller
//   than they are (a small screen); OK and Cancel stay below them, in sight. Tab goes through
//   the blocks top to bottom, then OK and Cancel; the dialog opens on the first control of the
//   blocks that takes the keyboard.
// - Closing. The frames are detached from the editor as soon as the dialog closes, before any of
//   its controls is freed.
//
//   class TCommentForm : public TBaseEditForm {
//       Q_OBJECT
//   public:
//       TCommentForm() : frame_comment(new TCommentFrame(PaLeft)) {
//           setWindowTitle("Comment");
//           add_to_left(frame_comment);
//           add_validator([this] { return frame_comment->invalid_control(); });
//       }
//       TCommentFrame* frame_comment;
//   };
//   bool confirmed = TBaseEditForm::edit<TCommentForm>(editor);
#include <QPointer>
#include <functional>
#include <vector>

#include "base/ui/validating_form.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/editor/editor_interfaces.h"
#include "platform/runtime/ui_service.h"

class QVBoxLayout;
class TContentScrollArea;
class TButtonsFrame;
class TDescriptionFrame;

class TBaseEditForm : public TValidatingForm {
    Q_OBJECT
public:
    explicit TBaseEditForm(QWidget* parent = nullptr);
    ~TBaseEditForm() override;

    // Shows a new Form modally over the window that opened it, for the editor's focused element;
    // true on OK.
    template <class Form>
    static bool edit(const ComPtr<IEditorCNC>& editor) {
        Form form;
        return form.run(editor);
    }

    const ComPtr<IEditorCNC>& editor() const { return _editor; }
    // Gives every frame of the dialog the editor, then applies the read-only state. The same
    // editor again changes nothing.
    virtual void set_editor(const ComPtr<IEditorCNC>& editor);
    ComPtr<IEntityCNC> entity() const;
    // Leaves only Cancel usable for a generated or inherited element.
    virtual void apply_read_only();

    QWidget* PaLeft;
    TButtonsFrame* frame_buttons;

protected:
    // The control whose value is wrong (nil: none), and why when the plain message does not say.
    using Validator = std::function<TWrongValue()>;

    // Puts a block into the left panel, above the buttons.
    void add_to_left(QWidget* block);
    void add_validator(Validator validator);
    // Shows the help frame to the right of the left panel and keeps it on the focused control.
    void set_description(TDescriptionFrame* frame, int form_kind, int series_offset = 0);
    // The help key of a control: its Tag, unless a dialog's key depends on the control's state.
    virtual int help_tag(const QWidget* control) const;
    // Shows the help of the focused control again, after its key changed.
    void show_focus_help();
    // An empty, disabled block as high as the reference corner's, named "_PaDistance": dialogs
    // without a corner keep their frames where the others have them.
    QWidget* add_distance_panel();

    void done(int result) override;
    void reject() override;

private:
    bool run(const ComPtr<IEditorCNC>& editor);
    void focus_blocks_first();
    bool values_valid();
    void focus_moved(QWidget* old, QWidget* now);
    void show_help(const QWidget* control);

    ComPtr<IEditorCNC> _editor;
    QMetaObject::Connection _focus_link;
    QPointer<QWidget> _prior;  // the control that had the focus before the current one
    std::vector<Validator> _validators;
    TContentScrollArea* _left_scroll;  // the blocks of the left panel, above the buttons
    QVBoxLayout* _left_layout;
    TDescriptionFrame* _description = nullptr;
    int _help_kind = 0;
    int _series_offset = 0;
};
