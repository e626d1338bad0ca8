package com.korvanti.tambre.window;

import java.util.Random;

/**
 * The parental gate before another app's store page, as the desktop player asks it: the product of two
 * numbers from 6 to 9, typed in. A small child cannot pass it.
 */
public final class ParentalGate {
    private static final int MAX_DIGITS = 3;
    private final int a, b;

    public ParentalGate(Random random) {
        a = 6 + random.nextInt(4);
        b = 6 + random.nextInt(4);
    }

    public String question() {
        return "What is " + a + " x " + b + "?";
    }

    /** True when the typed text is the product, digits only. */
    public boolean accepts(String typed) {
        if (typed == null || typed.isEmpty() || typed.length() > MAX_DIGITS) return false;
        for (int i = 0; i < typed.length(); i++)
            if (typed.charAt(i) < '0' || typed.charAt(i) > '9') return false;
        return Integer.parseInt(typed) == a * b;
    }
}
