// Log text of web requests and answers with secrets hidden: the values of query
// parameters and JSON members whose names hold "secret", "token", "password" or
// "key" (any case) are replaced by "***". URLs of the OAuth exchange carry the
// application secret and answers carry access tokens; neither may reach the log.
#pragma once

#include <string>

std::string webLogText(const std::string& text);
