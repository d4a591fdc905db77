#pragma once

namespace travik {

class DataFilesHost;

// Configuration bundles: the four data files saved into one *.CFG file, and loaded back into
// the data directory with each file replaced only when its block is whole.
class ConfigBundles {
public:
    explicit ConfigBundles(DataFilesHost& host) : host_(host) {}

    void save();
    void load();

private:
    DataFilesHost& host_;
};

} // namespace travik
