/*
 * Hands the arguments after the program name to sb::runMain and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sb::runMain(args, std::cout, std::cerr);
}
