package org.arcshot.host;

// A host class that offers none of the methods the game calls.
public class BareHost {
}
