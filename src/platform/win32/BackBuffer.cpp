/*
 * Keeps one bitmap and its memory context from paint to paint and replaces both only when another
 * size is asked for. DcFor goes through Release before it makes a new pair, so a context it
 * returned earlier is dead once the size changes. An empty size or a failed creation leaves the
 * buffer in its initial empty state.
 */
#include "platform/win32/BackBuffer.h"

#include "platform/win32/Win32Api.h"

#include <memory>

namespace zimbalo {

BackBuffer::~BackBuffer()
{
    Release();
}

void BackBuffer::Release()
{
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // in first. previous_ is still null when creation failed halfway.
    if (dc_ != nullptr) {
        if (previous_ != nullptr) {
            SelectObject(dc_, static_cast<HGDIOBJ>(previous_));
        }
        DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    size_ = {};
    pixels_ = {};
}

HDC__* BackBuffer::DcFor(Size size)
{
    if (dc_ != nullptr && size == size_) {
        return dc_;
    }
    Release();
    if (size.IsEmpty()) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    if (bitmap_ == nullptr || dc_ == nullptr) {
        Release();
        return nullptr;
    }
    previous_ = SelectObject(dc_, bitmap_);
    size_ = size;
    // The section is ours until Release: the picture writes into it in place
    // (its owner handle is held by the picture alone).
    pixels_ = Picture::WrapWritable(static_cast<Rgb*>(pixels), size, size.width,
                                    std::make_shared<int>(0));
    return dc_;
}

} // namespace zimbalo
