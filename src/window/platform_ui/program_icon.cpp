// Loading the program's icon from the program itself and drawing it at a label's size.
#include "platform_ui/program_icon.h"

#include <QLabel>
#include <QPixmap>
#include <QSize>

using namespace Qt::StringLiterals;

// The picture is compiled into a static library, whose resource data the linker keeps only
// when something refers to it.
static void initProgramIcon()
{
    Q_INIT_RESOURCE(vorkenta);
}

QIcon programIcon()
{
    static const bool loaded = (initProgramIcon(), true);
    Q_UNUSED(loaded);
    return QIcon(u":/program/vorkenta.svg"_s);
}

void showProgramIcon(QLabel* label, int size)
{
    // Drawn from the drawing at the screen's own pixel count, never a smaller picture stretched.
    label->setScaledContents(false);
    label->setFixedSize(size, size);
    label->setPixmap(programIcon().pixmap(QSize(size, size), label->devicePixelRatioF()));
}
