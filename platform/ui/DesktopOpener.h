#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace ui {

// Hands a web page's address to the desktop's opener as one argument, through no shell.
// Refuses (false, nothing opened) an empty or invalid address, one without a host, and
// any scheme but http and https.
bool openWebPage(const QUrl& url);

// Opens a local file of ours (a help page) by its absolute path; refuses a relative path
// and a file that does not exist.
bool openLocalFile(const QString& path);

// Replaces the desktop's opener by `opener` (tests record the address); an empty one
// brings the desktop's opener back.
void setUrlOpener(std::function<bool(const QUrl&)> opener);

}  // namespace ui
