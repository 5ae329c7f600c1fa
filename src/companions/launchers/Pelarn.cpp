/*
 * Hands its fixed name to the shared launcher code, which finds the target.
 */
#include "companions/launcher.h"

int main(int argc, char** argv) { return launchers::Main("Pelarn", argc, argv); }
