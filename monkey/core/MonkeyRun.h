#pragma once
// One monkey run of a program, start to end.
//
// The driver lays out a program folder in a fresh temporary folder (the
// files the program works on, and a copy of this executable, so that "the
// program's folder" is that folder), then starts that
// copy with HOME and the working folder set to it. The copy runs the
// program on the headless host under random input, restarting it whenever
// the input closes it, until the event budget is spent; it checks the files
// after every event and the layer's object counts after every run, and
// prints a report. The first process waits for it, so a crash or a
// sanitizer report ends the run as a failure with the folder kept.
//
//   <driver> [--seed N] [--events N] [--trace] [--keep]

#include "monkey/core/FileGuard.h"
#include "monkey/core/InputMonkey.h"

#include "platform/afx.h"

#include <functional>
#include <string>
#include <vector>

namespace monkey {

struct MonkeyProgram {
    std::string name;  // also the program file's name in its folder
    ProgramTraits traits;
    // Puts the program's files into the folder (ends with '/'); false when an
    // input is missing, which fails the run.
    std::function<bool(const std::string& folder, std::string& error)> layFolder;
    // Runs the program once, start to end (its application object and AfxWinMain).
    std::function<void()> runOnce;
    // Judges a file that appeared or changed in the folder.
    FileGuard::Checker checkFile;
};

int monkeyMain(int argc, char** argv, const MonkeyProgram& program);

// A run of a program whose application object is an App, as its own start
// makes one: the object made, the framework's main run, the object gone.
template <class App>
void runApplication()
{
    App app;
    AfxWinMain(nullptr);
}

}  // namespace monkey
