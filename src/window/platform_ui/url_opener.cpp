// The URL opener hook and the desktop opener it falls back to.
#include "platform_ui/url_opener.h"

#include <QDesktopServices>
#include <utility>

namespace {
UrlOpener& currentOpener()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

UrlOpener setUrlOpener(UrlOpener opener)
{
    return std::exchange(currentOpener(), std::move(opener));
}

bool openUrl(const QUrl& url)
{
    if (const UrlOpener& opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}
