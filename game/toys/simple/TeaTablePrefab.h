// The tea table's prefab "Toys/SecondTeaTable", from data/toys/TeaTable.
#pragma once

void RegisterTeaTablePrefab();
