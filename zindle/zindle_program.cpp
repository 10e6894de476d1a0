/*
 * Defines the one launcher state shared through the header's extern declaration.
 */
#include "zindle_program.h"

ZindleProgram g_zindle;
