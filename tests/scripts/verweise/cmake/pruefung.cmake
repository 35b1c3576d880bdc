# leer
