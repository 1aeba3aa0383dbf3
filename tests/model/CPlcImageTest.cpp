/*
 * Checks the bit image of the PLC: 32 inputs and 32 outputs kept apart, with numbers outside 0 to
 * 31 refused on writing and read as 0.
 */
#include "model/CPlcImage.h"

#include <gtest/gtest.h>

TEST(CPlcImage, RefusesBitsOutsideTheThirtyTwo)
{
    CPlcImage image;
    for (int n : {-1, 32, 33, 2147483647}) {
        EXPECT_FALSE(image.SetInputBit(n, 1)) << n;
        EXPECT_FALSE(image.SetOutputBit(n, 1)) << n;
        EXPECT_EQ(image.GetInputBit(n), 0) << n;
        EXPECT_EQ(image.GetOutputBit(n), 0) << n;
    }
    EXPECT_TRUE(image.SetInputBit(31, 1));
    EXPECT_EQ(image.GetInputBit(31), 1);
    EXPECT_EQ(image.GetOutputBit(31), 0);
}

TEST(CPlcImage, ClearsInputsAndOutputsSeparately)
{
    CPlcImage image;
    image.SetInputBit(0, 1);
    // The value 7 is stored as plain on and reads back as 1.
    image.SetOutputBit(0, 7);
    EXPECT_EQ(image.GetOutputBit(0), 1);
    image.ClearOutputs();
    EXPECT_EQ(image.GetOutputBit(0), 0);
    EXPECT_EQ(image.GetInputBit(0), 1);
    image.ClearAll();
    EXPECT_EQ(image.GetInputBit(0), 0);
}
