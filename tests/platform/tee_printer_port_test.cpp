/*
 * Checks a port that repeats what it is given to a list of ports, and gathers their errors and
 * destination files in list order. The tee owns its ports, so tests that inspect them later take
 * plain pointers before moving them in.
 */
#include "platform/tee_printer_port.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

TEST(TeePrinterPort, FeedsEveryPortAndReportsTheFirstFailure) {
    auto first = std::make_unique<MemoryPrinterPort>();
    auto second = std::make_unique<MemoryPrinterPort>();
    auto third = std::make_unique<MemoryPrinterPort>();
    second->failWith("second broke");
    third->failWith("third broke");
    MemoryPrinterPort* ports[] = {first.get(), second.get(), third.get()};
    std::vector<std::unique_ptr<PrinterPort>> all;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
    all.push_back(std::move(third));
    TeePrinterPort tee(std::move(all));
    tee.write("ab", 2);
    tee.write("c", 1);
    // The error can be asked for before finish. The third port fails as well, but the second
    // stands earlier in the list.
    EXPECT_EQ(tee.error(), "second broke");
    EXPECT_FALSE(tee.finish());
    // A failure cuts nobody off: the broken ports and the healthy one get all three bytes and are
    // finished.
    for (MemoryPrinterPort* port : ports) {
        EXPECT_EQ(port->bytes(), "abc");
        EXPECT_TRUE(port->finished());
    }
}

TEST(TeePrinterPort, PassesTheJobTitleToEveryPort) {
    auto first = std::make_unique<MemoryPrinterPort>();
    auto second = std::make_unique<MemoryPrinterPort>();
    MemoryPrinterPort* ports[] = {first.get(), second.get()};
    std::vector<std::unique_ptr<PrinterPort>> all;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
    TeePrinterPort tee(std::move(all));
    tee.setJobTitle("Summer Mix");
    for (MemoryPrinterPort* port : ports) EXPECT_EQ(port->jobTitle(), "Summer Mix");
}

TEST(TeePrinterPort, NamesTheFilesOfEveryPort) {
    auto file = std::make_unique<MemoryPrinterPort>();
    auto noFile = std::make_unique<MemoryPrinterPort>();
    auto twoFiles = std::make_unique<MemoryPrinterPort>();
    file->identify({1, 2});
    twoFiles->identify({1, 3});
    twoFiles->identify({4, 5});
    std::vector<std::unique_ptr<PrinterPort>> all;
    all.push_back(std::move(file));
    all.push_back(std::move(noFile));
    all.push_back(std::move(twoFiles));
    const TeePrinterPort tee(std::move(all));
    // Port order comes first, then the order within a port. The port without a file adds nothing,
    // and {1, 2} and {1, 3} stay apart though they share a number.
    EXPECT_EQ(tee.destinationFiles(), (std::vector<FileIdentity>{{1, 2}, {1, 3}, {4, 5}}));
}

}  // namespace
