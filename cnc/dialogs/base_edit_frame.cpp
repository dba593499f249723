/*
 * Connects a frame to an editor's events through a small counted listener, so the event registry
 * never holds the frame itself. set_editor swaps the registration and fills at once; the listener
 * forwards program, focus and expansion events to the frame's virtuals until the destructor makes
 * it forget the frame. refill runs fill_frame with the filling flag raised, and detach_frames
 * unhooks a whole widget tree.
 */
#include "cnc/dialogs/base_edit_frame.h"

#include <QVariant>
#include <utility>

#include "base/event_registry.h"

namespace {
// The label under which each frame's listener is connected to the editor.
constexpr const char* frame_link = "editor -> TBaseEditFrame";
}

// The frame's face in the event registry: the frame itself is owned by its window, so the
// registry holds this small counted object, which forgets the frame when the frame goes.
class TBaseEditFrame::Listener : public CInterfacedObject, public virtual IEditorCNC_events {
public:
    explicit Listener(TBaseEditFrame* frame) : _frame(frame) {}
    void forget() { _frame = nullptr; }

    void program_changed(const ComPtr<IEditorCNC>& editor) override {
        if (_frame) _frame->program_changed(editor);
    }
    void focus_changed(const ComPtr<IEditorCNC>& editor) override {
        if (_frame) _frame->focus_changed(editor);
    }
    void expanded_changed(const ComPtr<IEditorCNC>& editor, const ComPtr<IEntityCNC>& entity) override {
        if (_frame) _frame->expanded_changed(editor, entity);
    }
    void reserved_event() override {
        if (_frame) _frame->reserved_event();
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEditorCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    // Not owned: forget() nulls it, and every event then does nothing.
    TBaseEditFrame* _frame;
};

TBaseEditFrame::TBaseEditFrame(QWidget* parent) : QFrame(parent), _listener(make_object<Listener>(this)) {}

TBaseEditFrame::~TBaseEditFrame() {
    // Before anything of the frame is freed: its controls go only after this body.
    set_editor(nullptr);
    // Any reference to the listener that outlives the frame then finds no frame to call.
    _listener->forget();
}

void TBaseEditFrame::set_editor(const ComPtr<IEditorCNC>& editor) {
    // The same interface pointer is used to connect and to disconnect, so both name one
    // registration.
    IInterface* target = static_cast<IEditorCNC_events*>(_listener.get());
    if (_editor) DisconnectEventTarget(_editor.get(), target);
    _editor = editor;
    if (!_editor) return;
    ConnectEventTarget(_editor.get(), target, frame_link);
    // The same editor passed again is still disconnected, reconnected and refilled; the fill goes
    // through program_changed, which a frame may override.
    program_changed(_editor);
}

ComPtr<IEntityCNC> TBaseEditFrame::entity() const { return _editor ? _editor->focused() : nullptr; }

void TBaseEditFrame::program_changed(const ComPtr<IEditorCNC>&) { refill(); }
void TBaseEditFrame::focus_changed(const ComPtr<IEditorCNC>&) { refill(); }
void TBaseEditFrame::expanded_changed(const ComPtr<IEditorCNC>&, const ComPtr<IEntityCNC>&) {}
void TBaseEditFrame::reserved_event() {}
void TBaseEditFrame::fill_frame() {}

void TBaseEditFrame::refill() {
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{_filling, std::exchange(_filling, true)};
    fill_frame();
}

void TBaseEditFrame::set_tag(QWidget* control, int tag) { control->setProperty("tag", tag); }

// A control without a "tag" property yields an invalid QVariant, whose toInt is 0.
int TBaseEditFrame::tag_of(const QWidget* control) { return control ? control->property("tag").toInt() : 0; }

void detach_frames(QWidget* root) {
    // Children go first, so inner frames let go of the editor before the frames that hold them.
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) detach_frames(child);
    if (auto* frame = qobject_cast<TBaseEditFrame*>(root)) frame->set_editor(nullptr);
}
