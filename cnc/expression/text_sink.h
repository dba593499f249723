#pragma once
// Where a value is shown: a label of a property dialog (the windows implement it), or a
// recording sink in tests and on the command line.
#include <string>

enum class TextColor { black, red };

class ITextSink {
public:
    virtual void set_text(const std::string& text) = 0;
    virtual void set_color(TextColor color) = 0;

protected:
    ~ITextSink() = default;
};
