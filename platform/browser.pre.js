// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// The program's file, as a desktop has it: Qt takes the program's path, and from it the
// application's title and name, from the first argument, and only from a file that exists.
Module["thisProgram"] = "/zabrolo";
Module["preRun"] = [].concat(Module["preRun"] || [], () => FS.writeFile("/zabrolo", ""));
