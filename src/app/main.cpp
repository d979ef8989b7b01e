#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = quorvel::AppOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "quorvel: %s\n\n%s", error.c_str(), quorvel::AppOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(quorvel::AppOptions::Usage(), stdout);
    return 0;
  }
  return quorvel::Application::Run(*options);
}
