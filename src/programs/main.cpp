/*
 * Installs the demonstration windows, then runs the application and returns its result.
 */
#include "DemoWindows.h"
#include "StartUp.h"

int main(int argc, char** argv)
{
    installDemoWindows();
    return runApplication(argc, argv);
}
