// The program's entry point, which hands over to the start-up in the main window part.
#include "mainwindow/program_entry.h"

int main(int argc, char** argv)
{
    return WinMain(argc, argv);
}
