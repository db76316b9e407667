// Where the printer channel and file channel 1 send their bytes.  Every
// failure throws ChannelFailure; nothing is reported as written that was not.
#pragma once

#include <string_view>

namespace zelbo {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Delivers everything written (flush, close, hand to the spooler).
    virtual void close() = 0;
};

}  // namespace zelbo
