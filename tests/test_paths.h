// Where the tests find the source tree, the built asset kit and the programs.
//
// The build writes them into numcard-test-paths.txt beside the test programs, and
// the tests read that file at run time: no object file carries the path of the
// clone it was compiled in, so the compiler cache serves every clone of the project.
#pragma once

#include <string>

namespace testpaths {
const std::string& sourceDir();        // the project's source tree
const std::string& dataDir();          // the build's asset kit (data/), built or not
const std::string& headlessProgram();  // numcard-headless
const std::string& gameProgram();      // numcard
}  // namespace testpaths
