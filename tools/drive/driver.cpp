#include "drive/driver.hpp"
