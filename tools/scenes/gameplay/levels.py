"""The eight level objects and what lives only while their level runs."""


def objects():
    return []
