// Nothing but the precompiled header the test programs share is built from this file.
