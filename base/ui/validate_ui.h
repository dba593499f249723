#pragma once
// How a form checks the values of its controls. A control that can tell whether its value is
// valid offers IValidateData (a Qt interface: Q_INTERFACES(IValidateData)); the form walks its
// controls and asks each one, handing it an IValidateUI that shows what is wrong.
//
//   class TLengthEdit : public QLineEdit, public IValidateData {
//       Q_OBJECT
//       Q_INTERFACES(IValidateData)
//   public:
//       bool validate(IValidateUI* ui) override {
//           if (ok()) return true;
//           ui->showError(this, "Not a length", "");
//           return false;
//       }
//       bool validateLeave(QWidget* leaving, IValidateUI* ui) override { return leaving != this || validate(ui); }
//   };
#include <QtPlugin>
#include <string>

#include "base/interfaced_object.h"

class QWidget;
class TBalloonHint;

// Shows a validation error at a control.
struct IValidateUI : virtual IInterface {
    static constexpr GUID iid = make_guid("{97CB2597-0299-4315-8639-A9616D6CA580}");
    using Parent = IInterface;
    virtual void showError(QWidget* control, const std::string& text, const std::string& title) = 0;
};

// Offered by a control that takes part in validation.
class IValidateData {
public:
    virtual ~IValidateData() = default;
    // Whether the control's value is valid; when not, it says so through ui.
    virtual bool validate(IValidateUI* ui) = 0;
    // Whether the focus may leave `leaving` (the control being left, maybe another one).
    virtual bool validateLeave(QWidget* leaving, IValidateUI* ui) = 0;
};
#define IValidateData_iid "{30F05171-6DF1-41B7-82EA-EDF824B77DE4}"
Q_DECLARE_INTERFACE(IValidateData, IValidateData_iid)

// Shows nothing.
class TDummyValidateUI : public CInterfacedObject, public virtual IValidateUI {
public:
    void showError(QWidget*, const std::string&, const std::string&) override {}

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IValidateUI>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// Shows the error in validation_balloon beside the control, titled "Invalid data" unless a title
// is given; with auto focus it first brings the control into view and focuses it.
class TBalloonValidateUI : public CInterfacedObject, public virtual IValidateUI {
public:
    explicit TBalloonValidateUI(bool autoFocus) : fAutoFocus(autoFocus) {}
    void showError(QWidget* control, const std::string& text, const std::string& title) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IValidateUI>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    bool fAutoFocus;
};

ComPtr<IValidateUI> NewBalloonValidateUI(bool autoFocus);

// The one balloon of validation messages. It belongs to the window it last showed in and is
// freed with it; the next use makes a new one.
TBalloonHint& validation_balloon();
