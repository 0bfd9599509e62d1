// Zelmora: opens the screens in real windows and runs the game until the program ends.
#include "app/qt/run_program.h"

int main(int argc, char** argv) { return zelmora::runProgram(argc, argv); }
