#pragma once
// DisplayText: where the calculator's display text lives.
//
// The engine keeps its operand only as this text: it reads it, parses it and
// writes results back into it. In the program the text is the caption of the
// display label `Calc`; the label implements this interface and repaints when the
// caption changes. Tests and the headless probe use StringDisplay.
//
// The text is single-byte; nothing here checks or converts its characters.

#include <string>
#include <utility>

namespace zimbalo {

class DisplayText {
public:
    virtual ~DisplayText() = default;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string caption) = 0;
};

// A display text held in a plain string, for use without a window.
class StringDisplay final : public DisplayText {
public:
    explicit StringDisplay(std::string caption = "0") : caption_(std::move(caption)) {}

    std::string Caption() const override { return caption_; }
    void SetCaption(std::string caption) override { caption_ = std::move(caption); }

private:
    std::string caption_;
};

} // namespace zimbalo
