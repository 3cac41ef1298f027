// Opening web pages, mail links and local pages through one replaceable opener.
#pragma once

#include <QUrl>
#include <functional>

// Web pages, mail links and local pages open through the desktop's URL opener, never through a
// command line. The opener is one replaceable hook, so tests see the address instead of a browser.
using UrlOpener = std::function<bool(const QUrl& url)>;

// Replaces the opener and returns the one before; an empty opener restores the desktop's.
UrlOpener setUrlOpener(UrlOpener opener);
// False when the desktop could not open the address.
bool openUrl(const QUrl& url);
