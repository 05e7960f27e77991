#pragma once
// The program's real main window, made from the definition the program carries,
// shown on Qt's offscreen platform (the Qt back end, installed by the tests'
// main) and driven through its QWindow.

#include "mainwindow/MainWindow.h"
#include "platform/qt/QtWindow.h"
#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zimbalo::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the window from `definition` (default: the carried one) and shows it.
    void Start(std::span<const std::uint8_t> definition);

    // The Qt widget of the window, and its QWindow.
    QtWindow& Widget() const { return QtWindow::Of(*window); }
    QWindow* Handle() const { return Widget().windowHandle(); }

    // Left click in the middle of a control, the pointer coming from elsewhere.
    void Click(const TControl* control);
    // Clicks the keys of `keys`, written as the engine's key sequences are
    // (engine/KeySequence.h: digits . + - * / = n for ±, b for ←, c for C).
    void Keys(std::string_view keys);
    std::string Display() const { return Brenvik->Calc->Caption(); }
    // The picture of store item `name`, decoded by Qt.
    QImage StorePicture(const std::string& name) const;

    TApplication application;
    TBrenvik* window = nullptr;
};

// The carried definition with `from` replaced by `to` in its text form.
std::vector<std::uint8_t> EditedDefinition(const std::string& from, const std::string& to);

QPoint Centre(const TControl* control);
// A picture as Qt shows it.
QImage Shown(const Picture& picture);

} // namespace zimbalo::test
