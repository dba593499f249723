#pragma once
// A small modal dialog that asks for a few numbers (the offset of a move, the size of a resize,
// the angle of a rotation), each in a spin box named after its value.
#include <QDialog>
#include <string>
#include <vector>

class QDoubleSpinBox;

namespace host {

struct ValueField {
    std::string name;   // object name of the spin box
    std::string label;  // "X (mm)"
    double value = 0;
    double minimum = -1e6;
    double maximum = 1e6;
};

class ValuesDialog : public QDialog {
public:
    ValuesDialog(const std::string& title, const std::vector<ValueField>& fields, QWidget* parent = nullptr);

    std::vector<double> values() const;

private:
    std::vector<QDoubleSpinBox*> _boxes;
};

}  // namespace host
