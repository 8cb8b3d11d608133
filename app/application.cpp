#include "app/application.h"

#include "app/ferrowind.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

void run_until_closed(Ferrowind& window)
{
    window.show();
    QApplication::exec();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
