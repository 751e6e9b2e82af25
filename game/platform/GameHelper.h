#pragma once

// Questions the game asks the program hosting it.
class GameHelper {
public:
    static GameHelper* getInstance();

    // True when the host reports a network connection; false also when the host cannot answer.
    bool checkNetworkState();

private:
    GameHelper() = default;
};
