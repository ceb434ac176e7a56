// An ECODE reporter for tests: records every message and answers with a set key.
#pragma once

#include <string>
#include <vector>

#include "index/ecode.h"

namespace league {

class RecordingReporter : public EcodeReporter {
 public:
  int show_and_wait(const std::string& text) override {
    shown.push_back(text);
    return answer;
  }

  std::vector<std::string> shown;
  int answer = ' ';
};

}  // namespace league
