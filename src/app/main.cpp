/*
 * Program entry point, handing the command line to the application's main.
 */
#include "app/app.h"

int main(int argc, char** argv) { return hh::app::main(argc, argv); }
