#include "platform/x11/X11Platform.h"

#include "platform/x11/DeviceScale.h"
#include "platform/x11/ErrorBox.h"
#include "platform/x11/EventWindow.h"
#include "platform/x11/X11Window.h"
#include "platform/x11/XSettings.h"

#include <xcb/shape.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace zimbalo {

namespace {

constexpr std::array<const char*, static_cast<std::size_t>(AtomName::Count)> kAtomNames = {
    "WM_PROTOCOLS",       "WM_DELETE_WINDOW",    "WM_CHANGE_STATE",
    "UTF8_STRING",        "_NET_WM_NAME",        "_NET_WM_ICON",
    "_NET_WM_PID",        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_MOVERESIZE", "_NET_SUPPORTED",      "_NET_SUPPORTING_WM_CHECK",
    "_MOTIF_WM_HINTS",    "_XSETTINGS_SETTINGS",
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

const xcb_screen_t* NthScreen(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == number) {
            return screens.data;
        }
    }
    return nullptr;
}

// A TrueColor visual of depth 24 with the red, green and blue bytes of a Picture's pixels.
const xcb_visualtype_t* PictureVisual(const xcb_screen_t& screen, std::uint8_t& depth)
{
    const auto fits = [](const xcb_visualtype_t& visual) {
        return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == 0xFF0000 &&
               visual.green_mask == 0xFF00 && visual.blue_mask == 0xFF;
    };
    const xcb_visualtype_t* found = nullptr;
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        if (depths.data->depth != 24) {
            continue;
        }
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            if (!fits(*visuals.data)) {
                continue;
            }
            if (visuals.data->visual_id == screen.root_visual || found == nullptr) {
                found = visuals.data;
                depth = 24;
            }
        }
    }
    return found;
}

// The server runs on this machine and can read our shared memory.
bool LocalDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) {
        return false;
    }
    const std::string_view name(display);
    return name.starts_with(":") || name.starts_with("unix:") || name.starts_with("/");
}

std::string BaseName(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ProgramFileName()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? BaseName(std::string_view(path, static_cast<std::size_t>(length)))
                      : std::string("zimbalo");
}

} // namespace

X11Platform::X11Platform(xcb_connection_t* connection, int screenNumber)
    : connection_(connection), screenNumber_(screenNumber)
{
    xcb_prefetch_extension_data(connection_, &xcb_shape_id);
    xcb_prefetch_extension_data(connection_, &xcb_shm_id);
    std::array<xcb_intern_atom_cookie_t, kAtomNames.size()> cookies{};
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        cookies[i] = xcb_intern_atom(
            connection_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    screen_ = NthScreen(connection_, screenNumber);
    if (screen_ == nullptr) {
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    const xcb_get_property_cookie_t resources = xcb_get_property(
        connection_, 0, screen_->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);

    visual_ = screen_->root_visual;
    depth_ = screen_->root_depth;
    colormap_ = screen_->default_colormap;
    if (const xcb_visualtype_t* visual = PictureVisual(*screen_, depth_)) {
        if (visual->visual_id != screen_->root_visual) {
            visual_ = visual->visual_id;
            colormap_ = xcb_generate_id(connection_);
            xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_NONE, colormap_, screen_->root,
                                visual_);
        }
    }

    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        auto reply = Owned(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    std::string_view resourceText;
    auto resourceReply = Owned(xcb_get_property_reply(connection_, resources, nullptr));
    if (resourceReply) {
        resourceText = std::string_view(
            static_cast<const char*>(xcb_get_property_value(resourceReply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(resourceReply.get())));
    }
    scale_ = DeviceScale(std::getenv("QT_SCALE_FACTOR"), resourceText);

    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection_, &xcb_shape_id);
    hasShape_ = shape != nullptr && shape->present != 0;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
    hasSharedMemory_ = shm != nullptr && shm->present != 0 && LocalDisplay();
    CheckConnection();
}

X11Platform::~X11Platform()
{
    if (hand_ != 0) {
        xcb_free_cursor(connection_, hand_);
    }
    xcb_disconnect(connection_);
}

std::unique_ptr<PlatformWindow> X11Platform::CreateWindow(WindowEvents& events)
{
    return std::make_unique<X11Window>(*this, events);
}

ScreenGeometry X11Platform::Screen() const
{
    return {{0, 0, screen_->width_in_pixels / scale_, screen_->height_in_pixels / scale_}, {0, 0}};
}

Rgb X11Platform::Colour(SystemColour colour) const
{
    // The light and dark of the usual desktop palette (light grey buttons).
    return colour == SystemColour::Highlight3D ? MakeRgb(0xFF, 0xFF, 0xFF)
                                               : MakeRgb(0x9F, 0x9F, 0x9F);
}

PlatformWindow* X11Platform::ActiveWindow() const
{
    return focused_;
}

void X11Platform::RunBox(xcb_window_t owner, const std::string& caption, const std::string& text)
{
    ++modal_;
    RunErrorBox(connection_, *screen_, owner, Utf8FromLatin1(caption), text,
                [this](const xcb_generic_event_t& event) {
                    Dispatch(event);
                    PaintPending();
                    xcb_flush(connection_);
                });
    --modal_;
    CheckConnection();
}

void X11Platform::ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                               const std::string& text)
{
    const auto* window = dynamic_cast<X11Window*>(owner);
    RunBox(window != nullptr ? window->Id() : xcb_window_t{XCB_WINDOW_NONE}, caption, text);
}

void X11Platform::ShowStartupErrorBox(const std::string& caption, const std::string& text)
{
    RunBox(XCB_WINDOW_NONE, caption, text);
}

int X11Platform::Run()
{
    if (quitBefore_) {
        return *quitBefore_;
    }
    running_ = true;
    exitCode_.reset();
    while (!exitCode_) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr) {
            // Nothing waiting: paint what changed, then sleep until the server speaks.
            PaintPending();
            children_.ReapFinished();
            xcb_flush(connection_);
            event = xcb_wait_for_event(connection_);
        }
        if (event == nullptr) {
            CheckConnection();
            continue;
        }
        Dispatch(*event);
        std::free(event);
    }
    running_ = false;
    xcb_flush(connection_);
    return *exitCode_;
}

void X11Platform::Quit(int exitCode)
{
    if (running_) {
        exitCode_ = exitCode;
    } else {
        quitBefore_ = exitCode;
    }
}

void X11Platform::OpenWebAddress(const std::string& address)
{
    children_.ReapFinished();
    children_.Start({"xdg-open", address});
}

CodeLocation X11Platform::Locate(const void* code) const
{
    Dl_info info{};
    if (code != nullptr && dladdr(code, &info) != 0 && info.dli_fname != nullptr) {
        return {BaseName(info.dli_fname), reinterpret_cast<std::uintptr_t>(code) -
                                              reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
    }
    return {ProgramFileName(), 0};
}

xcb_cursor_t X11Platform::HandCursor()
{
    if (hand_ == 0) {
        constexpr std::uint16_t kHand2 = 60; // the glyph's mask follows it
        const xcb_font_t font = xcb_generate_id(connection_);
        xcb_open_font(connection_, font, 6, "cursor");
        hand_ = xcb_generate_id(connection_);
        xcb_create_glyph_cursor(connection_, hand_, font, font, kHand2, kHand2 + 1, 0, 0, 0, 0xFFFF,
                                0xFFFF, 0xFFFF);
        xcb_close_font(connection_, font);
    }
    return hand_;
}

bool X11Platform::WindowManagerRuns() const
{
    const xcb_atom_t check = Atom(AtomName::NetSupportingWmCheck);
    const auto windowProperty = [this, check](xcb_window_t window) -> xcb_window_t {
        auto reply = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
            return XCB_WINDOW_NONE;
        }
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    };
    // A manager that went away leaves its check window's id behind, but not the window.
    const xcb_window_t manager = windowProperty(screen_->root);
    return manager != XCB_WINDOW_NONE && windowProperty(manager) == manager;
}

bool X11Platform::WindowManagerMoves() const
{
    if (!WindowManagerRuns()) {
        return false;
    }
    auto supported = Owned(xcb_get_property_reply(connection_,
                                                  xcb_get_property(connection_, 0, screen_->root,
                                                                   Atom(AtomName::NetSupported),
                                                                   XCB_ATOM_ATOM, 0, 4096),
                                                  nullptr));
    if (!supported || supported->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(supported.get())) / 4;
    return std::find(atoms, atoms + count, Atom(AtomName::NetWmMoveResize)) != atoms + count;
}

void X11Platform::LoadKeyboard()
{
    keyboardLoaded_ = true;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    minKeycode_ = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const auto mappingCookie = xcb_get_keyboard_mapping(connection_, minKeycode_, count);
    const auto modifierCookie = xcb_get_modifier_mapping(connection_);
    auto mapping = Owned(xcb_get_keyboard_mapping_reply(connection_, mappingCookie, nullptr));
    auto modifiers = Owned(xcb_get_modifier_mapping_reply(connection_, modifierCookie, nullptr));
    if (mapping) {
        keysymsPerKeycode_ = mapping->keysyms_per_keycode;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    }
    if (modifiers && keysymsPerKeycode_ > 0) {
        constexpr Keysym kNumLock = 0xFF7F;
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int perModifier = modifiers->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const int index = keycodes[modifier * perModifier + i] - minKeycode_;
                if (index < 0) {
                    continue;
                }
                const auto first =
                    static_cast<std::size_t>(index) * static_cast<std::size_t>(keysymsPerKeycode_);
                const auto end =
                    std::min(keysyms_.size(), first + static_cast<std::size_t>(keysymsPerKeycode_));
                if (first < end &&
                    std::find(keysyms_.begin() + static_cast<std::ptrdiff_t>(first),
                              keysyms_.begin() + static_cast<std::ptrdiff_t>(end),
                              kNumLock) != keysyms_.begin() + static_cast<std::ptrdiff_t>(end)) {
                    numLockMask_ = static_cast<std::uint16_t>(1u << modifier);
                }
            }
        }
    }
}

const PointerSettings& X11Platform::Pointer()
{
    if (pointer_) {
        return *pointer_;
    }
    const std::string selection = "_XSETTINGS_S" + std::to_string(screenNumber_);
    auto atom = Owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(selection.size()),
                        selection.data()),
        nullptr));
    std::vector<std::uint8_t> settings;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        auto owner = Owned(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr));
        if (owner && owner->owner != XCB_WINDOW_NONE) {
            const xcb_atom_t type = Atom(AtomName::XSettingsSettings);
            auto property = Owned(xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, owner->owner, type, type, 0, 1 << 16),
                nullptr));
            if (property && property->format == 8) {
                const auto* bytes =
                    static_cast<const std::uint8_t*>(xcb_get_property_value(property.get()));
                settings.assign(bytes, bytes + xcb_get_property_value_length(property.get()));
            }
        }
    }
    pointer_ = PointerSettingsFrom(settings, PointerSettings{});
    pointer_->dragDistance = 0; // a move begins at the press
    return *pointer_;
}

std::optional<char> X11Platform::TypedBy(const xcb_key_press_event_t& event)
{
    if (!keyboardLoaded_) {
        LoadKeyboard();
    }
    const int index = event.detail - minKeycode_;
    if (index < 0 || keysymsPerKeycode_ == 0) {
        return std::nullopt;
    }
    const auto first =
        static_cast<std::size_t>(index) * static_cast<std::size_t>(keysymsPerKeycode_);
    if (first >= keysyms_.size()) {
        return std::nullopt;
    }
    const std::size_t width = std::min<std::size_t>(2, keysyms_.size() - first);
    const Keysym keysym = ChooseKeysym(std::span<const Keysym>(keysyms_.data() + first, width),
                                       event.state, numLockMask_);
    return KeyText(keysym, event.state);
}

void X11Platform::Add(X11Window& window)
{
    windows_.push_back(&window);
}

void X11Platform::Remove(X11Window& window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
    if (focused_ == &window) {
        focused_ = nullptr;
    }
}

void X11Platform::SetFocus(X11Window* window, bool focused)
{
    if (focused) {
        focused_ = window;
    } else if (focused_ == window) {
        focused_ = nullptr;
    }
}

void X11Platform::Dispatch(const xcb_generic_event_t& event)
{
    if (event.response_type == 0) {
        return; // an error of a request nobody checked: nothing to undo
    }
    if ((event.response_type & 0x7F) == XCB_MAPPING_NOTIFY) {
        keyboardLoaded_ = false; // the keyboard changed: fetched again at the next key
        return;
    }
    const xcb_window_t target = EventWindow(event);
    for (X11Window* window : windows_) {
        if (window->Id() == target) {
            window->Handle(event, modal_ == 0);
            return;
        }
    }
}

void X11Platform::PaintPending()
{
    // A handler may close a window and so change the list: go by a copy.
    const std::vector<X11Window*> windows = windows_;
    for (X11Window* window : windows) {
        window->PaintPending();
    }
}

void X11Platform::CheckConnection() const
{
    if (xcb_connection_has_error(connection_) != 0) {
        std::fprintf(stderr, "zimbalo: the connection to the X server was lost\n");
        std::exit(1);
    }
}

} // namespace zimbalo
