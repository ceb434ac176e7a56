// The table of CSV inputs and the rows a reader must give for them, shared by
// the reader's tests and the benchmark that compares CSV readers (each
// candidate is run over the same table there). Every input has the three
// columns a, b, c, so that readers of a fixed column count can take it too.
#pragma once

#include <string>
#include <vector>

namespace league::csv_cases {

struct Case {
  const char* name;
  std::string input;
  std::vector<std::vector<std::string>> rows;  // the data rows, fields as read (NA kept)
};

inline const std::vector<Case>& all() {
  static const std::vector<Case> cases = {
      {"plain LF", "a,b,c\n1,2,3\n4,5,6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"CR LF", "a,b,c\r\n1,2,3\r\n4,5,6\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"no line end at the end", "a,b,c\n1,2,3", {{"1", "2", "3"}}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a,b,c\n1,2,3\n",
       {{"1", "2", "3"}}},
      {"quoted comma", "a,b,c\n\"Smith, John\",QB,CHI\n", {{"Smith, John", "QB", "CHI"}}},
      {"doubled quotes", "a,b,c\n\"say \"\"hi\"\"\",x,\"\"\"\"\n", {{"say \"hi\"", "x", "\""}}},
      {"quoted LF", "a,b,c\n\"two\nlines\",2,3\n4,5,6\n", {{"two\nlines", "2", "3"}, {"4", "5", "6"}}},
      {"quoted CR LF", "a,b,c\r\n1,\"x\r\ny\",3\r\n", {{"1", "x\r\ny", "3"}}},
      {"empty fields", "a,b,c\n,,\n1,,3\n", {{"", "", ""}, {"1", "", "3"}}},
      {"NA kept as read", "a,b,c\nNA,2,NA\n", {{"NA", "2", "NA"}}},
      {"quoted empty", "a,b,c\n\"\",\"\",x\n", {{"", "", "x"}}},
      {"UTF-8 text", "a,b,c\nJos\xC3\xA9,M\xC3\xBCller,3\n", {{"Jos\xC3\xA9", "M\xC3\xBCller", "3"}}},
      {"blank line skipped", "a,b,c\n1,2,3\n\n4,5,6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"blanks kept", "a,b,c\n 1 , 2,3 \n", {{" 1 ", " 2", "3 "}}},
      {"quoted last field at the end", "a,b,c\n1,2,\"3\"", {{"1", "2", "3"}}},
  };
  return cases;
}

}  // namespace league::csv_cases
