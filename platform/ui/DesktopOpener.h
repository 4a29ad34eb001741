#pragma once

#include <QUrl>
#include <functional>

namespace ui {

// Hands `url` to the desktop's opener as one argument, through no shell. Refuses (false,
// nothing opened) an empty or invalid address and any scheme but http, https and file.
bool openUrl(const QUrl& url);

// Replaces the desktop's opener by `opener` (tests record the address); an empty one
// brings the desktop's opener back.
void setUrlOpener(std::function<bool(const QUrl&)> opener);

}  // namespace ui
