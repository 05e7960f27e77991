#pragma once
// TApplication: the program's one application object. It holds the title (the
// error box's caption), the taskbar mode and the main window, runs the event loop
// and shows the error box for failures that escape a handler.
//
// It does not make the window system's side: the back end (Platform.h) is
// installed before it and outlives it; the event loop, the box and minimising are
// the back end's. Forms made with CreateForm are owned by the application object
// and freed with it.
//
//   TApplication application;            // sets the global Application
//   application.Initialize();
//   application.SetMainFormOnTaskBar(true);
//   application.SetTitle("Zimbalo");
//   application.CreateForm(Brenvik, definition);
//   return application.Run();            // 0 once the main window is closed
//
// Error box (ReportFailure): the back end's modal box with the stop icon and one OK
// button, captioned with the title, owned by the active window (none when no
// window is active), showing WithClosingPeriod of the failure's message. It
// returns when OK is pressed.

#include "toolkit/Component.h"
#include "widgets/Form.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

namespace zimbalo {

class TApplication : public TComponent {
public:
    ZIMBALO_CLASS_NAME(TApplication)

    TApplication();
    ~TApplication() override;

    // The toolkit's deferred initialisation; there is nothing to defer.
    void Initialize() {}

    // Records the mode: the main window owns the program's one taskbar entry,
    // which the back ends give every top-level window anyway.
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Makes a form of class T owned by the application: `reference` points at the
    // object before its construction begins (its handlers may use it) and is set
    // back to null if construction fails, which then leaves to the caller. The first
    // form made becomes the main form.
    template <class T, class... Args>
    void CreateForm(T*& reference, Args&&... args)
    {
        void* storage = ::operator new(sizeof(T));
        reference = static_cast<T*>(storage);
        T* form = nullptr;
        try {
            form = new (storage) T(this, std::forward<Args>(args)...);
        } catch (...) {
            reference = nullptr;
            ::operator delete(storage);
            throw;
        }
        if (mainForm_ == nullptr) {
            mainForm_ = form;
        }
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the event loop until the main form is closed;
    // returns the loop's exit code (0).
    int Run();
    // Only shows the main form: for a back end whose events come from a loop not
    // the program's (the browser's), which calls back once the form has closed.
    void ShowMainForm();
    // The main window goes to its taskbar entry.
    void Minimize();
    // Ends the event loop with exit code 0 once the running handler has returned.
    void Terminate();

private:
    std::string title_;
    bool mainFormOnTaskBar_ = false;
    TForm* mainForm_ = nullptr;
};

// The application object while one exists, else null.
extern TApplication* Application;

// The failure's message: Message() of a toolkit exception, what() of another.
std::string FailureMessage(std::exception_ptr failure);
// Shows the error box for `failure` (see the header comment); the caption is the
// application's title, empty without an application object.
void ReportFailure(std::exception_ptr failure);

} // namespace zimbalo
